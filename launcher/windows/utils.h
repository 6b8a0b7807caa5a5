#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace kestrova {

// DPI / 96: how many physical pixels one logical pixel takes.
double ScaleFactor(unsigned dpi);

// A logical coordinate or length in physical pixels, truncated toward zero.
int Scale(int logical, double scaleFactor);

// UTF-8 form of a UTF-16 text; empty when the text is not valid UTF-16 (a lone surrogate).
std::string Utf8FromUtf16(const wchar_t* text);

// The arguments of a command line split by the Windows rules, without the first element (the
// program path), each in UTF-8.
std::vector<std::string> CommandLineArguments(const wchar_t* commandLine);

// The value DWMWA_USE_IMMERSIVE_DARK_MODE takes for the user's "AppsUseLightTheme" value;
// none when the value could not be read, and the window keeps its look.
std::optional<BOOL> DarkTitleBarFor(std::optional<DWORD> appsUseLightTheme);

// The current user's "AppsUseLightTheme" value, when it is there as a DWORD.
std::optional<DWORD> ReadAppsUseLightTheme();

}  // namespace kestrova
