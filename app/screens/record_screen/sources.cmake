kestrova_ui_sources(SOURCES record_screen.cpp structure_label.h)
