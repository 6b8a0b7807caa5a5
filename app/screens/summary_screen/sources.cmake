kestrova_ui_sources(SOURCES summary_screen.cpp)
