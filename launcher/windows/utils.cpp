/*
 * Small helpers used by the Windows launcher: DPI scaling, UTF-16 to UTF-8 conversion, splitting
 * the command line into UTF-8 arguments, and turning the theme setting in the registry into a dark
 * title bar flag.
 */
#include "utils.h"

#include <shellapi.h>

namespace kestrova {

// 96 dpi gives 1.0; 144 dpi gives 1.5.
double ScaleFactor(unsigned dpi) {
    return dpi / 96.0;
}

int Scale(int logical, double scaleFactor) {
    // The cast truncates toward zero: Scale(101, 1.5) is 151.5, which becomes 151.
    return static_cast<int>(logical * scaleFactor);
}

std::string Utf8FromUtf16(const wchar_t* text) {
    const int length = ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, nullptr, 0,
                                             nullptr, nullptr);
    // The length counts the terminating NUL, so 1 means an empty text; 0 means the conversion
    // failed, for example on invalid UTF-16, and also yields an empty string.
    if (length <= 1) return {};
    std::string utf8(length - 1, '\0');
    // The terminating NUL goes to the string's own terminator.
    if (::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, utf8.data(), length, nullptr,
                              nullptr) == 0) {
        return {};
    }
    return utf8;
}

std::vector<std::string> CommandLineArguments(const wchar_t* commandLine) {
    int count = 0;
    wchar_t** words = ::CommandLineToArgvW(commandLine, &count);
    if (words == nullptr) return {};
    std::vector<std::string> arguments;
    // Starting at 1 skips the program's own name, so only the real arguments reach the entry
    // point.
    for (int i = 1; i < count; ++i) arguments.push_back(Utf8FromUtf16(words[i]));
    ::LocalFree(words);
    return arguments;
}

std::optional<BOOL> DarkTitleBarFor(std::optional<DWORD> appsUseLightTheme) {
    if (!appsUseLightTheme) return std::nullopt;
    // A setting of 0 gives TRUE and any other value gives FALSE; when there is no setting, the
    // caller gets no choice at all.
    return *appsUseLightTheme == 0 ? TRUE : FALSE;
}

std::optional<DWORD> ReadAppsUseLightTheme() {
    DWORD value = 0;
    DWORD size = sizeof(value);
    const LSTATUS status = ::RegGetValueW(
        HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
        L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &value, &size);
    // A missing value, or one that is not a DWORD, gives nullopt rather than a guessed theme.
    if (status != ERROR_SUCCESS) return std::nullopt;
    return value;
}

}  // namespace kestrova
