/*
 * Hosts the engine inside a Win32Window. When the window is created, the engine starts on
 * project_'s paths and arguments, and a view controller is made at the client area's size. The
 * controller's native window becomes a child, and the window shows itself from the next-frame
 * callback. Each message goes to the controller first, with font changes forwarded to the engine.
 * Teardown goes through DestroyController, both from WindowDestroying and, through Close, from the
 * destructor. engine_ belongs to controller_, so the two are always cleared together.
 */
#include "engine_window.h"

#include <cstdio>
#include <utility>

#include "plugins.h"

namespace kestrova {

EngineProject EngineProject::InFolder(const std::string& folder,
                                      std::vector<std::string> arguments) {
    // Paths are joined to the folder with backslashes, so "data" gives "data\assets"; the empty
    // entry point selects the engine's default.
    return EngineProject{folder + "\\assets",
                         folder + "\\icudtl.dat",
                         folder + "\\app.so",
                         {},
                         std::move(arguments)};
}

EngineWindow::EngineWindow(EngineProject project) : project_(std::move(project)) {}

EngineWindow::~EngineWindow() {
    // The base destructor can no longer reach WindowDestroying of this class.
    Close();
}

bool EngineWindow::WindowCreated() {
    if (!Win32Window::WindowCreated()) return false;

    const RECT frame = ClientArea();
    // Releases any controller left from an earlier creation of the window, so that a second
    // creation does not keep two engines.
    DestroyController();
    // argv holds pointers into project_.arguments, which stay unchanged for the whole call; with
    // no arguments the count is 0.
    std::vector<const char*> argv;
    for (const std::string& argument : project_.arguments) argv.push_back(argument.c_str());
    engine_ = kestrova_engine_create(project_.assetsPath.c_str(), project_.icuDataPath.c_str(),
                                     project_.aotLibraryPath.c_str(), project_.entryPoint.c_str(),
                                     static_cast<int>(argv.size()), argv.data());
    if (engine_ != nullptr) {
        controller_ = kestrova_engine_create_view_controller(frame.right - frame.left,
                                                             frame.bottom - frame.top, engine_);
    }
    // One test covers both failures: a null engine leaves controller_ null, and a failed
    // controller has already shut the engine down, so engine_ is only forgotten here.
    if (controller_ == nullptr) {
        engine_ = nullptr;
        std::fputs("Failed to create view controller.\n", stderr);
        return false;
    }
    kestrova_engine_view* view = kestrova_engine_view_controller_get_view(controller_);
    HWND content =
        view != nullptr ? static_cast<HWND>(kestrova_engine_view_get_native_window(view)) : nullptr;
    if (content == nullptr) return false;

    RegisterPlugins(engine_);
    AttachChild(content);
    // A lambda without captures converts to the plain function pointer the C interface takes; this
    // is the user data, so the window becomes visible only after the engine has drawn.
    kestrova_engine_set_next_frame_callback(
        engine_, [](void* self) { static_cast<EngineWindow*>(self)->ShowNormal(); }, this);
    // A frame drawn before the callback was set would otherwise leave the window hidden.
    kestrova_engine_force_redraw(controller_);
    return true;
}

LRESULT EngineWindow::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (controller_ != nullptr) {
        intptr_t result = 0;
        // The engine gets the first chance at each message; when it handles one, its result is
        // returned, and neither the font reload nor the base class sees that message.
        if (kestrova_engine_handle_top_level_window_message(controller_, window, message, wparam,
                                                            lparam, &result)) {
            return result;
        }
    }
    // After the engine reloads the system fonts, the message still goes on to the base class.
    if (message == WM_FONTCHANGE && engine_ != nullptr)
        kestrova_engine_reload_system_fonts(engine_);
    return Win32Window::HandleMessage(window, message, wparam, lparam);
}

void EngineWindow::WindowDestroying() {
    DestroyController();
    Win32Window::WindowDestroying();
}

void EngineWindow::DestroyController() {
    // Forgotten first: destroying the view sends messages back to this window.
    kestrova_engine_view_controller* controller = std::exchange(controller_, nullptr);
    // The engine is not destroyed separately, because destroying the controller shuts it down as
    // well.
    engine_ = nullptr;
    kestrova_engine_destroy_view_controller(controller);
}

}  // namespace kestrova
