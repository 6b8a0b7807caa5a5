// A stand-in for the UI engine, built as kestrova_engine.dll so that kestrova.exe can be run
// under test. It implements the engine's C interface over a plain child window and writes
// what it sees, one line per event, to the file named by KESTROVA_TEST_ENGINE_REPORT.
//
// Like a real engine it draws a frame when its view is made and then only when asked to
// (force redraw). After the first frame that has a next-frame callback it exercises the
// top-level window (engine-handled message, font change, theme change, DPI change) and closes
// it, unless KESTROVA_TEST_ENGINE_AFTER_FRAME is "stay".
//
// KESTROVA_TEST_ENGINE_FAIL names a step that fails: "engine", "controller" or "view".
// The engine also fails to start when the application code (aot library path) is missing.
#include <dwmapi.h>
#include <shellscalingapi.h>
#include <windows.h>

#include <cstdarg>
#include <cstdio>
#include <string>

#include "kestrova_engine.h"

// Holds the single pending next-frame callback and its user data. DrawFrame clears it before the
// call, so each setting fires at most once.
struct kestrova_engine_engine {
    kestrova_engine_frame_callback callback = nullptr;
    void* userData = nullptr;
};

// Empty; the one static instance is returned for every plugin name.
struct kestrova_engine_registrar {};

struct kestrova_engine_view {
    HWND window = nullptr;
};

// Owns its engine and view, and destroying the controller deletes both. view stays null when the
// "view" step is made to fail.
struct kestrova_engine_view_controller {
    kestrova_engine_engine* engine = nullptr;
    kestrova_engine_view* view = nullptr;
};

namespace {

// Posted to the view by force redraw and handled in ViewProc, so a requested frame is drawn later
// from the message loop, not inside the call.
constexpr UINT kDrawFrame = WM_APP + 1;
// A message of the top-level window that this engine handles itself, with this result.
constexpr UINT kEngineMessage = WM_APP + 7;
constexpr LRESULT kEngineMessageResult = 42;
// The class name of the program's top-level window; the hooks and checks pick out that window by
// this name.
constexpr wchar_t kLauncherClass[] = L"LAUNCHER_WIN32_WINDOW";
// The key that holds AppsUseLightTheme, which SetLightTheme writes or deletes.
constexpr wchar_t kPersonalizeKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

kestrova_engine_registrar registrar;
// Set after the first frame whose callback ran, so ExerciseWindow runs at most once per process.
bool firstFrameShown = false;
// Read by ShowHook to report whether the window was shown before or after a frame callback ran.
bool frameCallbackRan = false;

// Returns an empty string when the variable is unset or empty. It also returns empty when the
// value needs 1024 characters or more, because the call then returns the size it needs instead of
// a length.
std::wstring Environment(const wchar_t* name) {
    wchar_t value[1024];
    const DWORD length = ::GetEnvironmentVariableW(name, value, 1024);
    return length > 0 && length < 1024 ? std::wstring(value, length) : std::wstring();
}

// Matches the whole value exactly, so an unset variable never matches a step name.
bool Failing(const wchar_t* step) {
    return Environment(L"KESTROVA_TEST_ENGINE_FAIL") == step;
}

// The first call measures the text including its terminator, and the string is sized to leave the
// terminator out.
std::string Utf8(const std::wstring& text) {
    if (text.empty()) return {};
    const int length =
        ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(length - 1, '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

// The report file is opened once, on the first call, in append mode, so records from several runs
// add to the same file. With no path set every record is dropped. Each line is flushed at once, so
// the report is complete up to the last event even if the process ends suddenly.
void Record(const char* format, ...) {
    static FILE* report = [] {
        const std::wstring path = Environment(L"KESTROVA_TEST_ENGINE_REPORT");
        return path.empty() ? nullptr : ::_wfopen(path.c_str(), L"ab");
    }();
    if (report == nullptr) return;
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(report, format, arguments);
    va_end(arguments);
    std::fputc('\n', report);
    std::fflush(report);
}

// Empty when GetClassNameW returns 0.
std::wstring ClassOf(HWND window) {
    wchar_t name[256];
    const int length = ::GetClassNameW(window, name, 256);
    return std::wstring(name, length > 0 ? length : 0);
}

bool IsLauncherWindow(HWND window) {
    return ClassOf(window) == kLauncherClass;
}

// The folder of the running executable (a null module handle means the program itself), without
// the trailing backslash.
std::wstring ProgramFolder() {
    wchar_t path[MAX_PATH];
    const DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    return folder.substr(0, folder.find_last_of(L'\\'));
}

// length counts the terminator, so the string gets length-1 characters; empty or invalid input
// gives an empty string.
std::wstring Wide(const char* utf8) {
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
    std::wstring text(length > 0 ? length - 1 : 0, L'\0');
    if (length > 1) ::MultiByteToWideChar(CP_UTF8, 0, utf8, -1, text.data(), length);
    return text;
}

// Falls back to 96, the standard DPI, when the query fails.
UINT DpiOf(HMONITOR monitor) {
    UINT x = 96, y = 96;
    return SUCCEEDED(::GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &x, &y)) ? x : 96;
}

// --- What the program does before the engine is created -----------------------------------

LRESULT CALLBACK CreationHook(int code, WPARAM wparam, LPARAM lparam) {
    // HCBT_CREATEWND arrives before the window exists, so this records exactly what the program
    // asked for. Only windows of the launcher class are recorded.
    if (code == HCBT_CREATEWND) {
        const auto* create = reinterpret_cast<CBT_CREATEWNDW*>(lparam)->lpcs;
        HWND window = reinterpret_cast<HWND>(wparam);
        if (IsLauncherWindow(window)) {
            // lpszName is null when the program creates the window without a title.
            const bool titled = create->lpszName != nullptr;
            Record(
                "create-window class=%s title=%s x=%d y=%d width=%d height=%d visible=%d "
                "overlapped=%d parent=%d creation-param=%d",
                Utf8(ClassOf(window)).c_str(), titled ? Utf8(create->lpszName).c_str() : "",
                create->x, create->y, create->cx, create->cy, (create->style & WS_VISIBLE) != 0,
                (create->style & WS_OVERLAPPEDWINDOW) == WS_OVERLAPPEDWINDOW,
                create->hwndParent != nullptr, create->lpCreateParams != nullptr);
        }
    }
    // Passes every event on unchanged, so window creation goes ahead as normal.
    return ::CallNextHookEx(nullptr, code, wparam, lparam);
}

// WM_SHOWWINDOW with a true wParam is sent as the window is about to be shown. The record tells
// whether the program waited for a frame callback before showing it.
LRESULT CALLBACK ShowHook(int code, WPARAM wparam, LPARAM lparam) {
    const auto* message = reinterpret_cast<CWPSTRUCT*>(lparam);
    if (code == HC_ACTION && message->message == WM_SHOWWINDOW && message->wParam &&
        IsLauncherWindow(message->hwnd)) {
        Record("shown after-frame-callback=%d", frameCallbackRan);
    }
    return ::CallNextHookEx(nullptr, code, wparam, lparam);
}

// Wine's window manager accepts DWM attributes without showing them, so the program's calls
// are caught in its import table instead.
HRESULT WINAPI RecordWindowAttribute(HWND window, DWORD attribute, LPCVOID value, DWORD size) {
    // A BOOL-sized value is printed as a number; any other size is printed only as its size. S_OK
    // is returned without calling the real function, so the attribute never reaches the window.
    if (size == sizeof(BOOL)) {
        Record("window-attribute class=%s attribute=%lu value=%d", Utf8(ClassOf(window)).c_str(),
               attribute, *static_cast<const BOOL*>(value));
    } else {
        Record("window-attribute class=%s attribute=%lu size=%lu", Utf8(ClassOf(window)).c_str(),
               attribute, size);
    }
    return S_OK;
}

// Scans the program's import table for each descriptor of the named library, compared without
// case. It matches imports by name through the original thunks and writes the new address into the
// slot at the same position in the bound thunk table, which is the slot the program's calls go
// through.
void RedirectImport(HMODULE program, const char* library, const char* function, void* to) {
    auto* base = reinterpret_cast<BYTE*>(program);
    const auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    // A program without an import directory has nothing to patch.
    if (imports.VirtualAddress == 0) return;
    for (auto* entry = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
         entry->Name != 0; ++entry) {
        if (::lstrcmpiA(reinterpret_cast<const char*>(base + entry->Name), library) != 0) continue;
        auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->OriginalFirstThunk);
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->FirstThunk);
        for (; names->u1.AddressOfData != 0; ++names, ++slots) {
            // Imports by ordinal carry no name, so they can never match.
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
            const auto* name =
                reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (std::string(reinterpret_cast<const char*>(name->Name)) != function) continue;
            // The slot is made writable for the write, and its old protection is put back
            // afterwards.
            DWORD protection = 0;
            ::VirtualProtect(&slots->u1.Function, sizeof(slots->u1.Function), PAGE_READWRITE,
                             &protection);
            slots->u1.Function = reinterpret_cast<ULONG_PTR>(to);
            ::VirtualProtect(&slots->u1.Function, sizeof(slots->u1.Function), protection,
                             &protection);
        }
    }
}

// --- What the program file holds ----------------------------------------------------------

void RecordIconGroup() {
#pragma pack(push, 2)
    // Layout of one entry of a group icon resource, packed to 2-byte alignment to match the
    // resource data.
    struct GroupEntry {
        BYTE width, height, colours, reserved;
        WORD planes, bitCount;
        DWORD bytes;
        WORD id;
    };
    // A header followed by count entries; the loop reads entries up to count.
    struct Group {
        WORD reserved, type, count;
        GroupEntry entries[1];
    };
#pragma pack(pop)
    HMODULE program = ::GetModuleHandleW(nullptr);
    // Resource 101 is also the icon that RecordWindowClass compares the class icon with.
    HRSRC found = ::FindResourceW(program, MAKEINTRESOURCEW(101), RT_GROUP_ICON);
    const auto* group =
        found ? static_cast<const Group*>(::LockResource(::LoadResource(program, found))) : nullptr;
    std::string sizes;
    // A width or height of 0 in an entry means 256 pixels, so a 0x0 entry is reported as 256x256.
    // Without a group the line carries no sizes.
    for (WORD i = 0; group != nullptr && i < group->count; ++i) {
        const GroupEntry& entry = group->entries[i];
        char size[32];
        std::snprintf(size, sizeof(size), " %dx%dx%d", entry.width ? entry.width : 256,
                      entry.height ? entry.height : 256, entry.bitCount);
        sizes += size;
    }
    Record("icon-group-101%s", sizes.c_str());
}

// Records the program's version resource, or the single line "version none" when it has none.
void RecordVersionBlock() {
    wchar_t path[MAX_PATH];
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    DWORD ignored = 0;
    const DWORD size = ::GetFileVersionInfoSizeW(path, &ignored);
    std::string block(size, '\0');
    if (size == 0 || !::GetFileVersionInfoW(path, 0, size, block.data())) {
        Record("version none");
        return;
    }
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    if (::VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length)) {
        // The fixed file version is four 16-bit parts: the high and low words of the MS value,
        // then of the LS value.
        Record("version numeric=%lu.%lu.%lu.%lu", HIWORD(fixed->dwFileVersionMS),
               LOWORD(fixed->dwFileVersionMS), HIWORD(fixed->dwFileVersionLS),
               LOWORD(fixed->dwFileVersionLS));
    }
    // Only the fields found in that string table are recorded; missing ones are skipped.
    for (const wchar_t* field :
         {L"CompanyName", L"FileDescription", L"FileVersion", L"InternalName", L"LegalCopyright",
          L"OriginalFilename", L"ProductName", L"ProductVersion"}) {
        wchar_t* value = nullptr;
        const std::wstring query = std::wstring(L"\\StringFileInfo\\040904b0\\") + field;
        if (::VerQueryValueW(block.data(), query.c_str(), reinterpret_cast<void**>(&value),
                             &length)) {
            Record("version %s=%s", Utf8(field).c_str(), Utf8(value).c_str());
        }
    }
}

// Records the program's registered launcher class. Icon, cursor, background and menu are reported
// as flags compared with the expected values rather than as raw handles.
void RecordWindowClass() {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    if (!::GetClassInfoExW(::GetModuleHandleW(nullptr), kLauncherClass, &windowClass)) {
        Record("window-class none");
        return;
    }
    // LoadIconW returns the same shared handle for a resource that is already loaded, so equal
    // handles mean the class uses icon 101.
    const HICON programIcon = ::LoadIconW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(101));
    Record(
        "window-class name=%s styles=%s icon-101=%d arrow-cursor=%d background=%d menu=%d "
        "extra=%d/%d",
        Utf8(kLauncherClass).c_str(),
        windowClass.style == (CS_HREDRAW | CS_VREDRAW) ? "hredraw|vredraw" : "other",
        windowClass.hIcon != nullptr && windowClass.hIcon == programIcon,
        windowClass.hCursor == ::LoadCursorW(nullptr, IDC_ARROW),
        windowClass.hbrBackground != nullptr, windowClass.lpszMenuName != nullptr,
        windowClass.cbClsExtra, windowClass.cbWndExtra);
}

// Returns the text after the first start and before the next end, or "(none)" when either is
// missing. For example, Between("a=\"x\"", "a=\"", "\"") gives x.
std::string Between(const std::string& text, const std::string& start, const std::string& end) {
    const size_t from = text.find(start);
    if (from == std::string::npos) return "(none)";
    const size_t to = text.find(end, from + start.size());
    return to == std::string::npos ? "(none)"
                                   : text.substr(from + start.size(), to - from - start.size());
}

// Reads manifest resource 1 as text and pulls out three values by plain string search, without
// parsing the XML, so only the first match of each is reported.
void RecordManifest() {
    HMODULE program = ::GetModuleHandleW(nullptr);
    HRSRC found = ::FindResourceW(program, MAKEINTRESOURCEW(1), RT_MANIFEST);
    if (found == nullptr) {
        Record("manifest none");
        return;
    }
    // The length comes from SizeofResource rather than from a terminator.
    const std::string text(static_cast<const char*>(::LockResource(::LoadResource(program, found))),
                           ::SizeofResource(program, found));
    Record("manifest execution-level=%s dpi-awareness=%s supported-os=%s",
           Between(text, "requestedExecutionLevel level=\"", "\"").c_str(),
           Between(text, "WindowsSettings\">", "<").c_str(),
           Between(text, "supportedOS Id=\"", "\"").c_str());
}

// --- The view and its frames ---------------------------------------------------------------

void RecordTopLevel(const char* event, HWND view) {
    // Once the program has adopted the view its parent is the program's top-level window; before
    // that it is the hidden host.
    HWND top = ::GetAncestor(view, GA_PARENT);
    RECT frame{}, client{}, content{};
    ::GetWindowRect(top, &frame);
    ::GetClientRect(top, &client);
    ::GetClientRect(view, &content);
    // Reports the outer frame, the top window's client size and the view's size side by side, so a
    // view that does not fill the client area shows up.
    Record(
        "%s class=%s x=%ld y=%ld width=%ld height=%ld client=%ldx%ld view=%ldx%ld visible=%d "
        "dpi=%u",
        event, Utf8(ClassOf(top)).c_str(), frame.left, frame.top, frame.right - frame.left,
        frame.bottom - frame.top, client.right, client.bottom, content.right, content.bottom,
        ::IsWindowVisible(top) != 0, DpiOf(::MonitorFromWindow(top, MONITOR_DEFAULTTONEAREST)));
}

// Writes AppsUseLightTheme for the current user, or deletes it when value is null, so the program
// sees light and then unset when it re-reads the theme.
void SetLightTheme(const DWORD* value) {
    HKEY key = nullptr;
    ::RegCreateKeyExW(HKEY_CURRENT_USER, kPersonalizeKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                      &key, nullptr);
    if (value != nullptr) {
        ::RegSetValueExW(key, L"AppsUseLightTheme", 0, REG_DWORD,
                         reinterpret_cast<const BYTE*>(value), sizeof(*value));
    } else {
        ::RegDeleteValueW(key, L"AppsUseLightTheme");
    }
    ::RegCloseKey(key);
}

// Drives the shown window through the messages the program must handle, then closes it.
void ExerciseWindow(HWND view) {
    HWND top = ::GetAncestor(view, GA_PARENT);
    // The first record after the frame callback: whether the top window is visible and whether
    // focus is on the view.
    Record("after-frame visible=%d focus-on-view=%d", ::IsWindowVisible(top) != 0,
           ::GetFocus() == view);

    // Only kestrova_engine_handle_top_level_window_message answers this message, so a result equal
    // to kEngineMessageResult shows the program forwarded it to the engine.
    Record("engine-message result=%lld",
           static_cast<long long>(::SendMessageW(top, kEngineMessage, 0, 0)));
    ::SendMessageW(top, WM_FONTCHANGE, 0, 0);

    // Each theme change is recorded before its message, so the program's reactions follow it in
    // the report.
    const DWORD light = 1;
    SetLightTheme(&light);
    Record("theme-changed to=light");
    ::SendMessageW(top, WM_DWMCOLORIZATIONCOLORCHANGED, 0, 0);
    SetLightTheme(nullptr);
    Record("theme-changed to=unset");
    ::SendMessageW(top, WM_DWMCOLORIZATIONCOLORCHANGED, 0, 0);

    // Suggests an 800x600 rectangle at (40, 50) for DPI 120 on both axes. The record that follows
    // shows the position and size the program actually applied.
    RECT suggested{40, 50, 840, 650};
    ::SendMessageW(top, WM_DPICHANGED, MAKEWPARAM(120, 120), reinterpret_cast<LPARAM>(&suggested));
    // Recorded after the send returns. The close is posted rather than sent, so it runs only after
    // the current frame's work has finished.
    RecordTopLevel("dpi-changed", view);

    ::PostMessageW(top, WM_CLOSE, 0, 0);
}

void Paint(HWND view, HDC canvas) {
    RECT area{};
    ::GetClientRect(view, &area);
    HBRUSH teal = ::CreateSolidBrush(RGB(24, 96, 112));
    ::FillRect(canvas, &area, teal);
    ::DeleteObject(teal);
    ::SetBkMode(canvas, TRANSPARENT);
    ::SetTextColor(canvas, RGB(255, 255, 255));
    ::DrawTextW(canvas, L"Test engine", -1, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

// Paints the view, then takes the pending callback and calls it. Only the first frame that has a
// callback goes on to ExerciseWindow, and only when the after-frame setting is not "stay".
void DrawFrame(kestrova_engine_view_controller* controller) {
    HWND view = controller->view->window;
    if (HDC canvas = ::GetDC(view)) {
        Paint(view, canvas);
        ::ReleaseDC(view, canvas);
    }
    kestrova_engine_engine* engine = controller->engine;
    const kestrova_engine_frame_callback callback = engine->callback;
    // Cleared before the call, so a callback that sets a new one keeps it for the next frame.
    engine->callback = nullptr;
    if (callback == nullptr) {
        Record("frame callback=none");
        return;
    }
    RecordTopLevel("frame callback=set", view);
    frameCallbackRan = true;
    callback(engine->userData);
    if (firstFrameShown) return;
    firstFrameShown = true;
    if (Environment(L"KESTROVA_TEST_ENGINE_AFTER_FRAME") != L"stay") ExerciseWindow(view);
}

// kDrawFrame uses the controller stored in GWLP_USERDATA when the view was made. WM_PAINT only
// repaints and never runs a frame callback.
LRESULT CALLBACK ViewProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == kDrawFrame) {
        auto* controller = reinterpret_cast<kestrova_engine_view_controller*>(
            ::GetWindowLongPtrW(window, GWLP_USERDATA));
        if (controller != nullptr) DrawFrame(controller);
        return 0;
    }
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        Paint(window, ::BeginPaint(window, &paint));
        ::EndPaint(window, &paint);
        return 0;
    }
    return ::DefWindowProcW(window, message, wparam, lparam);
}

// Views are made as children of a hidden window until the program adopts them.
HWND ViewHost() {
    // Built on the first call only: registers the view class and creates a 1x1 hidden popup that
    // is the parent of every view.
    static HWND host = [] {
        WNDCLASSW viewClass{};
        viewClass.lpfnWndProc = ViewProc;
        viewClass.hInstance = ::GetModuleHandleW(nullptr);
        viewClass.lpszClassName = L"KESTROVA_TEST_ENGINE_VIEW";
        ::RegisterClassW(&viewClass);
        return ::CreateWindowW(L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                               ::GetModuleHandleW(nullptr), nullptr);
    }();
    return host;
}

}  // namespace

extern "C" {

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        // Loaded with the program, before its entry point runs and opens the window.
        ::SetWindowsHookExW(WH_CBT, CreationHook, nullptr, ::GetCurrentThreadId());
        ::SetWindowsHookExW(WH_CALLWNDPROC, ShowHook, nullptr, ::GetCurrentThreadId());
        // Installed at load time, so the patch is in place before the program's first call.
        RedirectImport(::GetModuleHandleW(nullptr), "dwmapi.dll", "DwmSetWindowAttribute",
                       reinterpret_cast<void*>(&RecordWindowAttribute));
    } else if (reason == DLL_PROCESS_DETACH) {
        // Unloaded as the program ends, after its window object is gone.
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        // Reports whether the launcher class is still registered as the process ends.
        Record("at-exit window-class-registered=%d",
               ::GetClassInfoExW(::GetModuleHandleW(nullptr), kLauncherClass, &windowClass) != 0);
    }
    return TRUE;
}

// Records what the program file holds and the arguments it passes. It returns null, so the engine
// fails to start, when the aot library is not found in the program's folder or the "engine" step
// is made to fail.
kestrova_engine_engine* kestrova_engine_create(const char* assets_path, const char* icu_data_path,
                                               const char* aot_library_path,
                                               const char* entry_point, int argc,
                                               const char* const* argv) {
    RecordWindowClass();
    RecordIconGroup();
    RecordVersionBlock();
    RecordManifest();
    // aot_library_path is taken as relative to the program's folder.
    const std::wstring application = ProgramFolder() + L"\\" + Wide(aot_library_path);
    const bool present = ::GetFileAttributesW(application.c_str()) != INVALID_FILE_ATTRIBUTES;
    Record("create-engine assets=%s icu=%s aot=%s entry=%s argc=%d application-present=%d",
           assets_path, icu_data_path, aot_library_path, entry_point ? entry_point : "(null)", argc,
           present);
    for (int i = 0; i < argc; ++i) Record("argument %d=%s", i, argv[i]);
    if (!present || Failing(L"engine")) return nullptr;
    return new kestrova_engine_engine;
}

kestrova_engine_registrar* kestrova_engine_get_plugin_registrar(kestrova_engine_engine*,
                                                                const char* plugin_name) {
    Record("registrar %s", plugin_name);
    return &registrar;
}

// When "controller" fails it deletes the engine it was given, so ownership of the engine passes in
// with this call. When "view" fails it returns a controller with no view. Otherwise it makes the
// view under the hidden host and draws the first frame at once, before any callback can have been
// set.
kestrova_engine_view_controller* kestrova_engine_create_view_controller(
    int width, int height, kestrova_engine_engine* engine) {
    Record("create-view-controller width=%d height=%d", width, height);
    if (Failing(L"controller")) {
        delete engine;
        return nullptr;
    }
    auto* controller = new kestrova_engine_view_controller{engine, nullptr};
    if (Failing(L"view")) return controller;
    HWND window =
        ::CreateWindowW(L"KESTROVA_TEST_ENGINE_VIEW", L"", WS_CHILD | WS_VISIBLE, 0, 0, width,
                        height, ViewHost(), nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(controller));
    controller->view = new kestrova_engine_view{window};
    DrawFrame(controller);
    return controller;
}

// Does nothing for null; otherwise it destroys the view window and deletes the view, the engine
// and the controller.
void kestrova_engine_destroy_view_controller(kestrova_engine_view_controller* controller) {
    if (controller == nullptr) return;
    Record("destroy-view-controller");
    if (controller->view != nullptr) {
        ::DestroyWindow(controller->view->window);
        delete controller->view;
    }
    delete controller->engine;
    delete controller;
}

kestrova_engine_view* kestrova_engine_view_controller_get_view(
    kestrova_engine_view_controller* controller) {
    // Reports whether a view exists; it is null when the "view" step failed.
    Record("get-view present=%d", controller->view != nullptr);
    return controller->view;
}

void* kestrova_engine_view_get_native_window(kestrova_engine_view* view) {
    Record("get-native-window");
    return view->window;
}

bool kestrova_engine_handle_top_level_window_message(kestrova_engine_view_controller*, void*,
                                                     uint32_t message, uintptr_t, intptr_t,
                                                     intptr_t* result) {
    // Only kEngineMessage is handled here; every other message returns false and leaves result
    // unwritten, so the program must handle it itself.
    if (message != kEngineMessage) return false;
    *result = kEngineMessageResult;
    return true;
}

void kestrova_engine_set_next_frame_callback(kestrova_engine_engine* engine,
                                             kestrova_engine_frame_callback callback,
                                             void* user_data) {
    Record("set-next-frame-callback");
    // Replaces any callback that has not run yet.
    engine->callback = callback;
    engine->userData = user_data;
}

void kestrova_engine_force_redraw(kestrova_engine_view_controller* controller) {
    Record("force-redraw");
    // Does nothing without a view; otherwise the frame arrives later through the message loop.
    if (controller->view != nullptr) ::PostMessageW(controller->view->window, kDrawFrame, 0, 0);
}

void kestrova_engine_reload_system_fonts(kestrova_engine_engine*) {
    Record("reload-system-fonts");
}

uint32_t kestrova_engine_monitor_dpi(void* monitor) {
    const UINT dpi = DpiOf(static_cast<HMONITOR>(monitor));
    Record("monitor-dpi %u", dpi);
    return dpi;
}

void kestrova_engine_resync_output_streams() {
    Record("resync-output-streams");
}

}  // extern "C"
