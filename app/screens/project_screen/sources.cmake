kestrova_ui_sources(SOURCES project_screen.cpp)
