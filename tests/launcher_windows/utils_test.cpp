// The launcher's decisions that do not need a window: DPI scaling, the command line and the
// title-bar theme. Cross-built and run under Wine, so the Windows calls behind them are real.
#include <windows.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "utils.h"

using namespace kestrova;

namespace {

int passed = 0;
int failed = 0;

template <typename T>
void Expect(const T& actual, const T& expected, const std::string& what) {
    if (actual == expected) {
        ++passed;
    } else {
        ++failed;
        std::fprintf(stderr, "failed: %s\n", what.c_str());
    }
}

#define EXPECT_EQ(actual, expected) \
    Expect((actual), (expected), std::to_string(__LINE__) + ": " #actual " == " #expected)

using Words = std::vector<std::string>;

void ScalesOriginAndSizeByDpiTruncatingTowardZero() {
    struct Case {
        int logical;
        unsigned dpi;
        int physical;
    };
    const Case cases[] = {
        {10, 96, 10},      {1280, 96, 1280},  {720, 96, 720},    // 100 %
        {10, 144, 15},     {1280, 144, 1920}, {720, 144, 1080},  // 150 %
        {10, 120, 12},     {1280, 120, 1600}, {7, 120, 8},       // 125 %: 12.5 and 8.75 truncated
        {-7, 120, -8},     {-10, 144, -15},  // left of the main monitor: toward zero, not down
        {1280, 192, 2560}, {0, 144, 0},
    };
    for (const Case& c : cases) {
        Expect(Scale(c.logical, ScaleFactor(c.dpi)), c.physical,
               "Scale(" + std::to_string(c.logical) + ") at " + std::to_string(c.dpi) + " DPI");
    }
}

void SplitsTheCommandLineAndDropsTheProgramPath() {
    struct Case {
        const wchar_t* commandLine;
        Words arguments;
    };
    const Case cases[] = {
        {L"kestrova.exe", {}},
        {L"\"C:\\Program Files\\Kestrova\\kestrova.exe\"", {}},
        {L"", {}},
        {L"kestrova.exe one two", {"one", "two"}},
        {L"\"C:\\Program Files\\Kestrova\\kestrova.exe\" \"a b\" c", {"a b", "c"}},
        {L"kestrova.exe \"\" x", {"", "x"}},
        {L"kestrova.exe \\\"quoted\\\" C:\\dir\\", {"\"quoted\"", "C:\\dir\\"}},
        {L"kestrova.exe \u0141\u00f3d\u017a \u65e5\u672c \U0001F9F1",
         {"\xC5\x81\xC3\xB3\x64\xC5\xBA", "\xE6\x97\xA5\xE6\x9C\xAC", "\xF0\x9F\xA7\xB1"}},
    };
    int index = 0;
    for (const Case& c : cases) {
        Expect(CommandLineArguments(c.commandLine), c.arguments,
               "CommandLineArguments, case " + std::to_string(index++));
    }
}

void AnArgumentThatIsNotValidUtf16BecomesEmpty() {
    const wchar_t loneHigh[] = {L'a', 0xD800, L'b', 0};
    const wchar_t loneLow[] = {0xDC00, 0};
    EXPECT_EQ(Utf8FromUtf16(loneHigh), std::string());
    EXPECT_EQ(Utf8FromUtf16(loneLow), std::string());
    EXPECT_EQ(Utf8FromUtf16(L""), std::string());

    const std::wstring commandLine = std::wstring(L"kestrova.exe before ") + loneHigh + L" after";
    EXPECT_EQ(CommandLineArguments(commandLine.c_str()), (Words{"before", "", "after"}));
}

// The title bar follows the user's setting for apps: dark when they use the dark theme, light
// when they use the light one (or any other value), and left to the system when the setting
// is missing or is not a number.
void TitleBarFollowsTheAppsThemeSetting() {
    HKEY key = nullptr;
    ::RegCreateKeyExW(HKEY_CURRENT_USER,
                      L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize", 0,
                      nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr);
    const auto setDword = [key](DWORD value) {
        ::RegSetValueExW(key, L"AppsUseLightTheme", 0, REG_DWORD,
                         reinterpret_cast<const BYTE*>(&value), sizeof(value));
    };
    const auto titleBar = [] { return DarkTitleBarFor(ReadAppsUseLightTheme()); };
    setDword(0);
    EXPECT_EQ(titleBar(), std::optional<BOOL>(TRUE));
    setDword(1);
    EXPECT_EQ(titleBar(), std::optional<BOOL>(FALSE));
    setDword(2);
    EXPECT_EQ(titleBar(), std::optional<BOOL>(FALSE));
    const wchar_t text[] = L"0";
    ::RegSetValueExW(key, L"AppsUseLightTheme", 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                     sizeof(text));
    EXPECT_EQ(titleBar(), std::optional<BOOL>());
    ::RegDeleteValueW(key, L"AppsUseLightTheme");
    EXPECT_EQ(titleBar(), std::optional<BOOL>());
    ::RegCloseKey(key);
}

}  // namespace

int main() {
    ScalesOriginAndSizeByDpiTruncatingTowardZero();
    SplitsTheCommandLineAndDropsTheProgramPath();
    AnArgumentThatIsNotValidUtf16BecomesEmpty();
    TitleBarFollowsTheAppsThemeSetting();
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
