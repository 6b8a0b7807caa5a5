/*
 * The UI engine's C interface. The launcher of each platform drives the engine through these
 * calls only; no toolkit type crosses it. Texts are UTF-8 and NUL-terminated. Every call is
 * made on the thread that owns the program's windows, and every callback arrives on it.
 *
 * Native handles are passed as opaque pointers: on Windows a window is an HWND and a monitor
 * an HMONITOR; on Linux a window is the toolkit's window (a QWindow*) and a monitor its
 * screen (a QScreen*, null for the primary screen).
 */
#pragma once

#include <stdbool.h>
#include <stdint.h>

#if defined(_WIN32)
#if defined(KESTROVA_ENGINE_IMPLEMENTATION)
#define KESTROVA_ENGINE_API __declspec(dllexport)
#else
#define KESTROVA_ENGINE_API __declspec(dllimport)
#endif
#else
#define KESTROVA_ENGINE_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef struct kestrova_engine_engine kestrova_engine_engine;
typedef struct kestrova_engine_view_controller kestrova_engine_view_controller;
typedef struct kestrova_engine_view kestrova_engine_view;
typedef struct kestrova_engine_registrar kestrova_engine_registrar;

typedef void (*kestrova_engine_frame_callback)(void* user_data);

/*
 * Starts an engine on the application code. The paths may be relative; they are then taken
 * from the folder of the running program, not the working directory. An empty or null
 * entry-point name runs the application's default entry point, which gets argv[0..argc).
 * Returns null when the engine cannot start (for example the application code is missing).
 */
KESTROVA_ENGINE_API kestrova_engine_engine* kestrova_engine_create(
    const char* assets_path, const char* icu_data_path, const char* aot_library_path,
    const char* entry_point, int argc, const char* const* argv);

/*
 * The registrar through which the native plugin of that name attaches itself. It belongs to
 * the engine and lives as long as the engine. Null when the engine knows no such plugin.
 */
KESTROVA_ENGINE_API kestrova_engine_registrar* kestrova_engine_get_plugin_registrar(
    kestrova_engine_engine* engine, const char* plugin_name);

/*
 * A view of width by height physical pixels showing the engine. The controller takes ownership
 * of the engine in every case: when this returns null the engine has already been shut down.
 */
KESTROVA_ENGINE_API kestrova_engine_view_controller* kestrova_engine_create_view_controller(
    int width, int height, kestrova_engine_engine* engine);

/* Shuts down the view and the engine it owns. Null is allowed. */
KESTROVA_ENGINE_API void kestrova_engine_destroy_view_controller(
    kestrova_engine_view_controller* controller);

/* The controller's view, owned by the controller; null when it has none. */
KESTROVA_ENGINE_API kestrova_engine_view* kestrova_engine_view_controller_get_view(
    kestrova_engine_view_controller* controller);

/* The view's native window, which the launcher places in its top-level window. */
KESTROVA_ENGINE_API void* kestrova_engine_view_get_native_window(kestrova_engine_view* view);

/*
 * Offers a message of the launcher's top-level window to the engine. Returns true when the
 * engine handled it; *result then holds the value the window procedure returns.
 */
KESTROVA_ENGINE_API bool kestrova_engine_handle_top_level_window_message(
    kestrova_engine_view_controller* controller, void* window, uint32_t message, uintptr_t wparam,
    intptr_t lparam, intptr_t* result);

/*
 * Runs callback(user_data) once, after the engine has drawn its next frame. A later call
 * replaces a callback that has not run yet; a null callback clears it.
 */
KESTROVA_ENGINE_API void kestrova_engine_set_next_frame_callback(
    kestrova_engine_engine* engine, kestrova_engine_frame_callback callback, void* user_data);

/* Schedules a frame even when nothing changed. */
KESTROVA_ENGINE_API void kestrova_engine_force_redraw(kestrova_engine_view_controller* controller);

/* Picks up the fonts installed on the system again. */
KESTROVA_ENGINE_API void kestrova_engine_reload_system_fonts(kestrova_engine_engine* engine);

/* Dots per inch of the monitor (96 at 100 % scaling). */
KESTROVA_ENGINE_API uint32_t kestrova_engine_monitor_dpi(void* monitor);

/* Makes the engine's own output follow standard output and error after they were reopened. */
KESTROVA_ENGINE_API void kestrova_engine_resync_output_streams(void);

#ifdef __cplusplus
}
#endif
