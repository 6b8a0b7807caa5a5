# The user interface: the QML module Kestrova (QML compiled ahead of time by qmlcachegen) with
# the controllers and display pieces it binds to, as the static library kestrova_ui, and the
# shared library `app` (data/app.so beside the program) that wraps it for the engine.
find_package(Qt6 6.4 REQUIRED COMPONENTS Qml Quick QuickControls2)

set(KESTROVA_WEBSITE_HOST "tallowmere.example" CACHE STRING
    "Host name of the maker's website, opened over https by the About page and the website link")
if(NOT KESTROVA_WEBSITE_HOST MATCHES "^[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?$")
    message(FATAL_ERROR "KESTROVA_WEBSITE_HOST must be a bare host name, such as example.com")
endif()

set(kestrova_ui_qml
    main/QuorvelApp.qml
    main/HeldElsewhere.qml
    main/PlainPage.qml
    main/SitePage.qml
    theme/FrostedFlexibleSpace.qml
    theme/Logo.qml
    theme/SitePageTransitions.qml
    widgets/AppBar.qml
    widgets/AskTextDialog.qml
    widgets/BrandMark.qml
    widgets/ConfirmDialog.qml
    widgets/ContentColumn.qml
    widgets/DialogHost.qml
    widgets/FloatingButton.qml
    widgets/GlassCard.qml
    widgets/IconButton.qml
    widgets/LockedBanner.qml
    widgets/NumberBadge.qml
    widgets/PhotoSheet.qml
    widgets/PhotoThumb.qml
    widgets/PillButton.qml
    widgets/PlainText.qml
    widgets/PlanBar.qml
    widgets/ScreenPage.qml
    widgets/SiteBackground.qml
    widgets/SnackBar.qml
    widgets/SoftShadow.qml
    widgets/StatusIcon.qml
    widgets/StepSection.qml
    widgets/Tag.qml
    platform/FileDialogHost.qml
    screens/home/AboutPage.qml
    screens/home/BigAction.qml
    screens/home/DestinationButton.qml
    screens/home/HeroPanel.qml
    screens/home/HomeScreen.qml
    screens/home/ProjectCard.qml
    screens/home/ProjectsPage.qml
    screens/home/TemplateRowButton.qml
    screens/home/TestsPage.qml
    screens/home/WebsiteLink.qml
)

qt_add_library(kestrova_ui STATIC)
qt_add_qml_module(kestrova_ui
    URI Kestrova
    VERSION 1.0
    RESOURCE_PREFIX /qt/qml
    OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/Kestrova
    DEPENDENCIES QtQuick
    SOURCES
        main/app_scope.h main/app_scope.cpp
        main/messages.h main/messages.cpp
        main/navigator.h main/navigator.cpp
        main/screen_controller.h main/screen_controller.cpp
        main/startup.h main/startup.cpp
        theme/theme.h theme/theme.cpp
        theme/icon.h theme/icon.cpp
        widgets/blob_painter.h widgets/blob_painter.cpp
        widgets/dialogs.h widgets/dialogs.cpp
        widgets/display_texts.h widgets/display_texts.cpp
        widgets/photo_thumb.h widgets/photo_thumb.cpp
        widgets/plan_bar.h widgets/plan_bar.cpp
        widgets/rounded_image.h widgets/rounded_image.cpp
        widgets/shadow_provider.h widgets/shadow_provider.cpp
        widgets/window_dialogs.h widgets/window_dialogs.cpp
        platform/platform.h platform/on_pool.h
        platform/qt_platform.h platform/qt_platform.cpp
        platform/window_file_dialogs.h platform/window_file_dialogs.cpp
        screens/home/home_layout.h
        screens/home/home_controller.h screens/home/home_controller.cpp
        screens/home/project_cards.h screens/home/project_cards.cpp
        screens/home/projects_controller.h screens/home/projects_controller.cpp
        screens/home/template_rows.h screens/home/template_rows.cpp
        screens/home/tests_controller.h screens/home/tests_controller.cpp
        screens/home/website.h screens/home/website.cpp
    QML_FILES ${kestrova_ui_qml}
)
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

# The C++ that qmlcachegen makes of the QML shadows its own parameters.
foreach(file ${kestrova_ui_qml})
    string(REGEX REPLACE "\\.qml$" "_qml.cpp" generated ${file})
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/.rcc/qmlcache/kestrova_ui_${generated}
        PROPERTIES COMPILE_OPTIONS -Wno-shadow)
endforeach()

# The generated type registrations include each header by its file name.
target_include_directories(kestrova_ui
    PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/engine
    PRIVATE main theme widgets platform screens/home)
target_compile_definitions(kestrova_ui PRIVATE KESTROVA_WEBSITE_HOST="${KESTROVA_WEBSITE_HOST}")
target_link_libraries(kestrova_ui PUBLIC
    kestrova_core Qt6::Concurrent Qt6::Gui Qt6::Qml Qt6::Quick Qt6::QuickControls2)

# data/app.so beside the program: the whole application, entered through kestrova_app_main.
add_library(app SHARED main/app_main.cpp)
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
