// kestrova.exe: opens the main window, starts the UI engine on the application code in "data"
// beside the program, and runs the message loop until the window is closed.
#include <objbase.h>
#include <windows.h>

#include <cstdlib>

#include "console.h"
#include "engine_window.h"
#include "utils.h"

int APIENTRY wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int) {
    kestrova::AttachConsoleForOutput();
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

    kestrova::EngineWindow window(kestrova::EngineProject::InFolder(
        "data", kestrova::CommandLineArguments(::GetCommandLineW())));
    if (!window.Open(L"Kestrova", {10, 10}, {1280, 720})) return EXIT_FAILURE;
    window.QuitOnClose(true);

    MSG message;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }

    ::CoUninitialize();
    return EXIT_SUCCESS;
}
