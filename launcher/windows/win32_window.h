#pragma once

#include <windows.h>

#include <string>

namespace kestrova {

// A top-level window of the class LAUNCHER_WIN32_WINDOW whose client area is one child window.
// It is created hidden; a subclass decides when to show it.
class Win32Window {
  public:
    struct Point {
        int x;
        int y;
    };
    struct Size {
        int width;
        int height;
    };

    Win32Window();
    virtual ~Win32Window();
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    // Creates the window at origin with size, both in logical pixels scaled by the DPI of the
    // monitor nearest to origin. Closes any window opened before.
    bool Open(const std::wstring& title, Point origin, Size size);
    void ShowNormal();
    void Close();
    // Makes content the child filling the client area, and gives it the keyboard focus.
    void AttachChild(HWND content);
    RECT ClientArea() const;
    // Whether destroying the window ends the thread's message loop.
    void QuitOnClose(bool quitOnClose);

    HWND handle() const { return window_; }

  protected:
    virtual LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    // Called at the end of Open; a false result makes Open fail.
    virtual bool WindowCreated();
    // Called before the window is destroyed.
    virtual void WindowDestroying();

  private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

    HWND window_ = nullptr;
    HWND child_ = nullptr;
    bool quitOnClose_ = false;
};

}  // namespace kestrova
