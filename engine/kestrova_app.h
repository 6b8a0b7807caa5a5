/*
 * What the engine asks of the application code it loads from "data/app.so": one exported C
 * function, "kestrova_app_main" unless the launcher names another. It runs the application's
 * start-up on the engine's QML engine, on the thread that owns the windows, and hands back
 * the item to show in the view; the engine parents it to the view and sizes it to the view.
 * Objects that must outlive the item (the application state) are children of the QML engine,
 * which the engine destroys after the view. On a failed start-up the function writes why to
 * standard error and returns null.
 */
#pragma once

class QQmlEngine;
class QQuickItem;

#if defined(_WIN32)
#define KESTROVA_APP_API __declspec(dllexport)
#else
#define KESTROVA_APP_API __attribute__((visibility("default")))
#endif

#define KESTROVA_APP_DEFAULT_ENTRY_POINT "kestrova_app_main"

extern "C" {
typedef QQuickItem* (*kestrova_app_entry_point)(QQmlEngine* engine, int argc,
                                                const char* const* argv);
}
