# The Windows program, kestrova.exe (launcher/windows).
#
# On Windows it is built with everything else, against the engine target kestrova_engine.
# Elsewhere, when the mingw-w64 cross compiler is installed, it is cross-built together with a
# test engine (tests/launcher_windows) into <build>/windows/stage, and when Wine and xvfb-run
# are installed too, ctest runs it there under Wine in a virtual X server.
if(WIN32)
    if(TARGET kestrova_engine)
        add_subdirectory(${CMAKE_CURRENT_LIST_DIR}/../launcher/windows
            ${CMAKE_BINARY_DIR}/launcher/windows)
    else()
        message(WARNING "Windows launcher: no engine target kestrova_engine, not built")
    endif()
    return()
endif()

find_program(KESTROVA_MINGW_CXX x86_64-w64-mingw32-g++)
if(NOT KESTROVA_MINGW_CXX)
    message(STATUS "Windows launcher: no x86_64-w64-mingw32-g++, not cross-built")
    return()
endif()

include(ExternalProject)
set(KESTROVA_WINDOWS_BUILD ${CMAKE_BINARY_DIR}/windows)
set(KESTROVA_WINDOWS_STAGE ${KESTROVA_WINDOWS_BUILD}/stage)
ExternalProject_Add(kestrova_windows
    SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/../tests/launcher_windows
    BINARY_DIR ${KESTROVA_WINDOWS_BUILD}
    CMAKE_ARGS
        -DCMAKE_TOOLCHAIN_FILE=${CMAKE_CURRENT_LIST_DIR}/mingw-w64-x86_64.cmake
        -DCMAKE_BUILD_TYPE=Release
    # A handful of files: two jobs are plenty, and leave the machine to the rest of the build.
    BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --parallel 2
    BUILD_ALWAYS ON
    INSTALL_COMMAND ""
    BUILD_BYPRODUCTS
        ${KESTROVA_WINDOWS_STAGE}/kestrova.exe
        ${KESTROVA_WINDOWS_STAGE}/kestrova_engine.dll
        ${KESTROVA_WINDOWS_STAGE}/launcher_utils_tests.exe)

find_program(KESTROVA_WINE wine)
find_program(KESTROVA_WINESERVER wineserver)
find_program(KESTROVA_XVFB_RUN xvfb-run)
if(NOT KESTROVA_BUILD_TESTS)
    return()
endif()
if(NOT KESTROVA_WINE OR NOT KESTROVA_WINESERVER OR NOT KESTROVA_XVFB_RUN)
    message(STATUS "Windows launcher: Wine or xvfb-run missing, its tests are not run")
    return()
endif()

# One Wine prefix for all of them, made by the first test; they share it, so they run one
# at a time.
set(KESTROVA_WINE_ENVIRONMENT
    WINEPREFIX=${KESTROVA_WINDOWS_BUILD}/wineprefix
    KESTROVA_WINE=${KESTROVA_WINE}
    KESTROVA_WINESERVER=${KESTROVA_WINESERVER}
    KESTROVA_XVFB_RUN=${KESTROVA_XVFB_RUN}
    KESTROVA_STAGE=${KESTROVA_WINDOWS_STAGE})
set(KESTROVA_LAUNCHER_TEST ${CMAKE_CURRENT_LIST_DIR}/../tests/launcher_windows/launcher_test.sh)

add_test(NAME launcher_windows.prefix COMMAND bash ${KESTROVA_LAUNCHER_TEST} prefix)
set_tests_properties(launcher_windows.prefix PROPERTIES
    ENVIRONMENT "${KESTROVA_WINE_ENVIRONMENT}"
    FIXTURES_SETUP kestrova_wine_prefix
    RESOURCE_LOCK kestrova_wine_prefix
    TIMEOUT 300)

foreach(case utils start dpi144 arguments failures console)
    add_test(NAME launcher_windows.${case} COMMAND bash ${KESTROVA_LAUNCHER_TEST} ${case})
    set_tests_properties(launcher_windows.${case} PROPERTIES
        ENVIRONMENT "${KESTROVA_WINE_ENVIRONMENT};KESTROVA_WORK=${KESTROVA_WINDOWS_BUILD}/work/${case}"
        FIXTURES_REQUIRED kestrova_wine_prefix
        RESOURCE_LOCK kestrova_wine_prefix
        TIMEOUT 180)
endforeach()
