kestrova_ui_sources(SOURCES plan_screen.cpp structure_types.h)
