kestrova_ui_sources(
    SOURCES
        dropped_photos.h dropped_photos.cpp
        photo_opening.h photo_opening.cpp
        record_controller.h record_controller.cpp
        record_screen.cpp
        structure_label.h)
