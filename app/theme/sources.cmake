kestrova_ui_sources(
    SOURCES theme.h theme.cpp icon.h icon.cpp qml_enums.h
    QML_FILES FrostedFlexibleSpace.qml Logo.qml SitePageTransitions.qml)
