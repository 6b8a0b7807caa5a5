kestrova_ui_sources(
    SOURCES appearance.h appearance.cpp brand_name.h theme.h theme.cpp icon.h icon.cpp keyboard_focus.h keyboard_focus.cpp qml_enums.h
    QML_FILES FrostedFlexibleSpace.qml Logo.qml SitePageTransitions.qml)
