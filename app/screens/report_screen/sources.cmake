kestrova_ui_sources(SOURCES report_screen.cpp)
