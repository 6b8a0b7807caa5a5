/*
 * Creates a top-level Win32 window that hosts one child window filling its client area. Open
 * registers the shared window class through WindowClassRegistrar, scales the requested logical
 * position and size by the DPI of the monitor nearest the origin, and hands this object to
 * CreateWindowW. WindowProc stores that pointer at WM_NCCREATE and routes later messages to the
 * virtual HandleMessage. A file-wide count of live Win32Window objects decides when Close may
 * unregister the class. Close clears window_ before DestroyWindow, and WM_DESTROY clears it before
 * calling Close, so neither path destroys the window twice.
 */
#include "win32_window.h"

#include <dwmapi.h>

#include "kestrova_engine.h"
#include "resource.h"
#include "utils.h"

namespace kestrova {

namespace {

constexpr const wchar_t kWindowClassName[] = L"LAUNCHER_WIN32_WINDOW";
// DWMWA_USE_IMMERSIVE_DARK_MODE; older SDK headers do not name it.
constexpr DWORD kDarkModeAttribute = 20;

// Counts constructed Win32Window objects, not open windows; it reaches zero only in the last
// object's destructor, which is then the only Close that unregisters the class.
int activeWindows = 0;

// Registers the window class on first use and unregisters it when the last window is gone.
class WindowClassRegistrar {
  public:
    // Function-local static: one registrar for the process, built on the first call.
    static WindowClassRegistrar& instance() {
        static WindowClassRegistrar registrar;
        return registrar;
    }

    // Registers on the first call, or again after a failed attempt or an unregister; procedure is
    // used only then. The name is returned even when registration failed, so CreateWindowW then
    // fails and Open returns false.
    const wchar_t* windowClass(WNDPROC procedure) {
        if (!registered_) {
            WNDCLASSW windowClass{};
            windowClass.style = CS_HREDRAW | CS_VREDRAW;
            windowClass.lpfnWndProc = procedure;
            windowClass.hInstance = ::GetModuleHandleW(nullptr);
            windowClass.hIcon = ::LoadIconW(windowClass.hInstance, MAKEINTRESOURCEW(IDI_APP_ICON));
            windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
            windowClass.lpszClassName = kWindowClassName;
            registered_ = ::RegisterClassW(&windowClass) != 0;
        }
        return kWindowClassName;
    }

    // Fails, and keeps the class, while a window of the class still exists.
    void unregister() {
        if (registered_ && ::UnregisterClassW(kWindowClassName, ::GetModuleHandleW(nullptr))) {
            registered_ = false;
        }
    }

  private:
    bool registered_ = false;
};

void ApplyTheme(HWND window) {
    if (const auto dark = DarkTitleBarFor(ReadAppsUseLightTheme())) {
        const BOOL value = *dark;
        ::DwmSetWindowAttribute(window, kDarkModeAttribute, &value, sizeof(value));
    }
}

// Lets Windows scale the title bar and borders with the monitor's DPI where it can. The call
// is looked up because older systems lack it.
void EnableFrameScaling(HWND window) {
    HMODULE user32 = ::LoadLibraryW(L"User32.dll");
    if (user32 == nullptr) return;
    using EnableNonClientDpiScaling = BOOL(WINAPI*)(HWND);
    // GetProcAddress gives null where the function does not exist, and the call is then skipped.
    auto enable = reinterpret_cast<EnableNonClientDpiScaling>(
        reinterpret_cast<void*>(::GetProcAddress(user32, "EnableNonClientDpiScaling")));
    if (enable != nullptr) enable(window);
    ::FreeLibrary(user32);
}

}  // namespace

Win32Window::Win32Window() {
    ++activeWindows;
}

// The count drops before Close, so the last object's Close sees zero and unregisters the class.
Win32Window::~Win32Window() {
    --activeWindows;
    Close();
}

bool Win32Window::Open(const std::wstring& title, Point origin, Size size) {
    // Opening an object that already has a window destroys the old window first.
    Close();
    const wchar_t* windowClass = WindowClassRegistrar::instance().windowClass(WindowProc);

    const HMONITOR monitor =
        ::MonitorFromPoint(POINT{origin.x, origin.y}, MONITOR_DEFAULTTONEAREST);
    // Example: a monitor at 144 DPI gives 1.5, so origin (100, 50) and size 801×600 become (150,
    // 75) and 1201×900 after truncation.
    const double scale = ScaleFactor(kestrova_engine_monitor_dpi(monitor));

    // This object reaches WindowProc as lpCreateParams at WM_NCCREATE, which sets window_ before
    // CreateWindowW returns.
    HWND window =
        ::CreateWindowW(windowClass, title.c_str(), WS_OVERLAPPEDWINDOW, Scale(origin.x, scale),
                        Scale(origin.y, scale), Scale(size.width, scale), Scale(size.height, scale),
                        nullptr, nullptr, ::GetModuleHandleW(nullptr), this);
    if (window == nullptr) return false;
    ApplyTheme(window);
    return WindowCreated();
}

void Win32Window::ShowNormal() {
    if (window_ != nullptr) ::ShowWindow(window_, SW_SHOWNORMAL);
}

void Win32Window::Close() {
    WindowDestroying();
    if (window_ != nullptr) {
        HWND window = window_;
        // Cleared before DestroyWindow, so the WM_DESTROY it sends finds window_ null and its
        // Close does not destroy the window again.
        window_ = nullptr;
        ::DestroyWindow(window);
    }
    if (activeWindows == 0) WindowClassRegistrar::instance().unregister();
}

void Win32Window::AttachChild(HWND content) {
    // Remembered so that WM_SIZE and WM_ACTIVATE can resize and refocus it.
    child_ = content;
    ::SetParent(content, window_);
    // Client rectangles start at (0, 0), so right and bottom are the width and height.
    const RECT frame = ClientArea();
    ::MoveWindow(content, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top,
                 TRUE);
    ::SetFocus(content);
}

RECT Win32Window::ClientArea() const {
    RECT frame{};
    ::GetClientRect(window_, &frame);
    return frame;
}

void Win32Window::QuitOnClose(bool quitOnClose) {
    quitOnClose_ = quitOnClose;
}

bool Win32Window::WindowCreated() {
    return true;
}

void Win32Window::WindowDestroying() {}

LRESULT Win32Window::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_DESTROY:
            // Cleared first, so the Close below does not call DestroyWindow on a window already
            // being destroyed.
            window_ = nullptr;
            Close();
            if (quitOnClose_) ::PostQuitMessage(0);
            return 0;

        case WM_DPICHANGED: {
            // For this message lparam points to the window rectangle Windows suggests for the new
            // DPI.
            const auto* suggested = reinterpret_cast<const RECT*>(lparam);
            ::SetWindowPos(window, nullptr, suggested->left, suggested->top,
                           suggested->right - suggested->left, suggested->bottom - suggested->top,
                           SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }

        case WM_SIZE:
            if (child_ != nullptr) {
                const RECT frame = ClientArea();
                ::MoveWindow(child_, frame.left, frame.top, frame.right - frame.left,
                             frame.bottom - frame.top, TRUE);
            }
            return 0;

        case WM_ACTIVATE:
            if (child_ != nullptr) ::SetFocus(child_);
            return 0;

        // Reapplies the title bar mode from the setting as it reads now.
        case WM_DWMCOLORIZATIONCOLORCHANGED:
            ApplyTheme(window);
            return 0;
    }
    return ::DefWindowProcW(window, message, wparam, lparam);
}

LRESULT CALLBACK Win32Window::WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    // Messages that arrive before WM_NCCREATE find no stored pointer and go to DefWindowProcW
    // below.
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
        auto* self = static_cast<Win32Window*>(create->lpCreateParams);
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        // EnableNonClientDpiScaling takes effect only when called while WM_NCCREATE is handled.
        EnableFrameScaling(window);
        self->window_ = window;
        return ::DefWindowProcW(window, message, wparam, lparam);
    }
    // GWLP_USERDATA holds the pointer stored at WM_NCCREATE and is zero until then.
    if (auto* self = reinterpret_cast<Win32Window*>(::GetWindowLongPtrW(window, GWLP_USERDATA))) {
        return self->HandleMessage(window, message, wparam, lparam);
    }
    return ::DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace kestrova
