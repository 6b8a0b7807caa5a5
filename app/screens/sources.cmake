kestrova_ui_sources(SOURCES screens.h)
