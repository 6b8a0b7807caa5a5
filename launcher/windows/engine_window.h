#pragma once

#include <string>
#include <vector>

#include "kestrova_engine.h"
#include "win32_window.h"

namespace kestrova {

// What the engine is started on: files in a folder beside the program, and the arguments the
// application's entry point gets.
struct EngineProject {
    std::string assetsPath;
    std::string icuDataPath;
    std::string aotLibraryPath;
    std::string entryPoint;  // empty: the engine's default
    std::vector<std::string> arguments;

    static EngineProject InFolder(const std::string& folder, std::vector<std::string> arguments);
};

// The program's window: hosts the engine's view and shows itself once the engine has drawn.
class EngineWindow : public Win32Window {
  public:
    explicit EngineWindow(EngineProject project);
    ~EngineWindow() override;

  protected:
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) override;
    bool WindowCreated() override;
    void WindowDestroying() override;

  private:
    void DestroyController();

    EngineProject project_;
    kestrova_engine_view_controller* controller_ = nullptr;
    // Owned by controller_.
    kestrova_engine_engine* engine_ = nullptr;
};

}  // namespace kestrova
