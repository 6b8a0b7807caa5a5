// kestrova: starts the UI engine on the application code in "data" beside the program, shows
// its window titled "Kestrova" at 1280 by 720, and runs the event loop until it is closed.
//
// With KESTROVA_FIRST_FRAME set, the program writes to standard error when the first frame is
// on screen; with the value "quit" it then ends (bench/window_start.sh).
#include <QGuiApplication>
#include <QWindow>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kestrova_engine.h"

namespace {

struct Timing {
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
    long long engineReadyMs = 0;
    bool quit = false;

    long long sinceStart() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now() - started)
            .count();
    }
};

void reportFirstFrame(void* data) {
    const auto* timing = static_cast<const Timing*>(data);
    const auto wallMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    std::fprintf(stderr,
                 "kestrova: first frame at %lld ms since the epoch, %lld ms after main, engine "
                 "ready after %lld ms\n",
                 static_cast<long long>(wallMs), timing->sinceStart(), timing->engineReadyMs);
    if (timing->quit) QGuiApplication::quit();
}

}  // namespace

int main(int argc, char* argv[]) {
    static Timing timing;
    const char* firstFrame = std::getenv("KESTROVA_FIRST_FRAME");

    kestrova_engine_engine* engine = kestrova_engine_create("data/assets", "data/icudtl.dat",
                                                            "data/app.so", "", argc - 1, argv + 1);
    // The physical size of 1280 by 720 logical pixels on the primary screen.
    const auto dpi = static_cast<int>(engine ? kestrova_engine_monitor_dpi(nullptr) : 96);
    kestrova_engine_view_controller* controller =
        engine ? kestrova_engine_create_view_controller(1280 * dpi / 96, 720 * dpi / 96, engine)
               : nullptr;
    kestrova_engine_view* view =
        controller ? kestrova_engine_view_controller_get_view(controller) : nullptr;
    auto* window =
        view ? static_cast<QWindow*>(kestrova_engine_view_get_native_window(view)) : nullptr;
    if (!window) {
        std::fputs("Failed to create view controller.\n", stderr);
        kestrova_engine_destroy_view_controller(controller);
        return EXIT_FAILURE;
    }
    timing.engineReadyMs = timing.sinceStart();
    window->setTitle(QStringLiteral("Kestrova"));

    if (firstFrame) {
        timing.quit = std::strcmp(firstFrame, "quit") == 0;
        kestrova_engine_set_next_frame_callback(engine, reportFirstFrame, &timing);
    }
    kestrova_engine_force_redraw(controller);
    // Qt draws a window only while it is shown, so the first frame follows the showing: the
    // scene is complete by now, and the window never shows an empty page.
    window->show();

    const int code = QGuiApplication::exec();
    kestrova_engine_destroy_view_controller(controller);
    return code;
}
