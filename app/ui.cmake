# The user interface: the QML module Kestrova (QML compiled ahead of time by qmlcachegen) with
# the controllers and display pieces it binds to, as the static library kestrova_ui, and the
# shared library `app` (data/app.so beside the program) that wraps it for the engine.
find_package(Qt6 6.4 REQUIRED COMPONENTS Qml Quick QuickControls2 Pdf)

set(KESTROVA_WEBSITE_HOST "tallowmere.example" CACHE STRING
    "Host name of the maker's website, opened over https by the About page and the website link")
if(NOT KESTROVA_WEBSITE_HOST MATCHES "^[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?$")
    message(FATAL_ERROR "KESTROVA_WEBSITE_HOST must be a bare host name, such as example.com")
endif()

qt_add_library(kestrova_ui STATIC)
qt_add_qml_module(kestrova_ui
    URI Kestrova
    VERSION 1.0
    RESOURCE_PREFIX /qt/qml
    OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/Kestrova
    DEPENDENCIES QtQuick
)

# Adds a folder's C++ sources and QML files to the module; each folder of the user interface
# lists its own in sources.cmake:
#   kestrova_ui_sources(SOURCES a.h a.cpp QML_FILES A.qml)
# File names are relative to the folder.
function(kestrova_ui_sources)
    cmake_parse_arguments(UI "" "" "SOURCES;QML_FILES" ${ARGN})
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/app ${CMAKE_CURRENT_LIST_DIR})
    list(TRANSFORM UI_SOURCES PREPEND ${folder}/)
    list(TRANSFORM UI_QML_FILES PREPEND ${folder}/)
    target_sources(kestrova_ui PRIVATE ${UI_SOURCES})
    # The generated type registrations include each header by its file name.
    target_include_directories(kestrova_ui PRIVATE ${CMAKE_CURRENT_LIST_DIR})
    if(UI_QML_FILES)
        qt_target_qml_sources(kestrova_ui QML_FILES ${UI_QML_FILES})
    endif()
    # The C++ that qmlcachegen makes of the QML shadows its own parameters.
    foreach(file ${UI_QML_FILES})
        string(REGEX REPLACE "\\.qml$" "_qml.cpp" generated ${file})
        set_source_files_properties(
            ${CMAKE_CURRENT_BINARY_DIR}/.rcc/qmlcache/kestrova_ui_${generated}
            DIRECTORY ${PROJECT_SOURCE_DIR}/app
            PROPERTIES COMPILE_OPTIONS -Wno-shadow)
    endforeach()
endfunction()

foreach(folder main theme widgets platform screens screens/home screens/project_screen
               screens/plan_screen screens/structure_screen screens/record_screen
               screens/record_form
               screens/summary_screen screens/report_screen screens/template_builder
               screens/merge_screen screens/site_plan_screen)
    include(${CMAKE_CURRENT_SOURCE_DIR}/${folder}/sources.cmake)
endforeach()

qt_add_resources(kestrova_ui kestrova_assets
    PREFIX /
    BASE ${PROJECT_SOURCE_DIR}
    FILES
        ${PROJECT_SOURCE_DIR}/assets/images/logo.png
        ${PROJECT_SOURCE_DIR}/assets/fonts/Inter-Regular.otf
        ${PROJECT_SOURCE_DIR}/assets/fonts/Inter-Medium.otf
        ${PROJECT_SOURCE_DIR}/assets/fonts/Inter-SemiBold.otf
        ${PROJECT_SOURCE_DIR}/assets/fonts/Inter-Bold.otf
        ${PROJECT_SOURCE_DIR}/assets/fonts/MaterialIcons-Regular.ttf)

# No include runs up a layer (theme, platform, widgets, main, screens, lowest first), and the
# units without a user interface include none of it: checked on every build.
add_custom_target(kestrova_layers ALL
    COMMAND ${CMAKE_COMMAND} -DAPP_DIR=${CMAKE_CURRENT_SOURCE_DIR}
            -P ${PROJECT_SOURCE_DIR}/cmake/check_layers.cmake
    COMMENT "Checking that no include runs up a layer"
    VERBATIM)
add_dependencies(kestrova_ui kestrova_layers)

target_include_directories(kestrova_ui PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/engine)
target_compile_definitions(kestrova_ui PRIVATE KESTROVA_WEBSITE_HOST="${KESTROVA_WEBSITE_HOST}")
target_link_libraries(kestrova_ui PUBLIC
    kestrova_core Qt6::Concurrent Qt6::Gui Qt6::Pdf Qt6::Qml Qt6::Quick Qt6::QuickControls2)

# data/app.so beside the program: the whole application, entered through kestrova_app_main.
add_library(app SHARED app_main.cpp)
target_link_libraries(app PRIVATE kestrova_ui kestrova_uiplugin)
# Only the entry point leaves app.so; calls within it are bound when it is linked.
target_link_options(app PRIVATE -Wl,--exclude-libs,ALL)
set_target_properties(app PROPERTIES
    PREFIX ""
    OUTPUT_NAME app
    SUFFIX ".so"
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/launcher/linux/data)
