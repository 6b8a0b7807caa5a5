// The choice of look: made on the About page through the accessibility tree, applied at once,
// kept across starts, and following the desktop while it is "System".
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPalette>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSettings>

#include "fresh_home.h"
#include "theme/appearance.h"
#include "theme/theme.h"
#include "window_fixture.h"

namespace kestrova {
namespace {

// Drops the program's setting, so that the next use reads the settings file afresh as a new
// start of the program does.
void forgetSetting() {
    delete &AppearanceSetting::instance();
}

// Writes straight to the INI file the setting reads, under the "appearance" key, so a test can
// plant any stored value; the QSettings object is destroyed at the end of the function, which
// writes the value out before the caller reads it.
void writeSetting(const QString& value) {
    QSettings settings(AppearanceSetting::settingsFile(), QSettings::IniFormat);
    settings.setValue("appearance", value);
}

// A fresh home, and the setting read from it, before the screens are made.
struct FreshSetting : testing::FreshHome {
    // Runs after the FreshHome base is built, so the first instance() call afterwards reads the
    // settings file of the fresh home and not a setting left from an earlier test.
    FreshSetting() { forgetSetting(); }
};

// FreshSetting is listed first, so it is built first and the setting is already fresh when the
// window fixture opens the screens.
class AppearanceWindowTest : public FreshSetting, public testing::ScreenWindow {
  protected:
    // The window is closed before the setting is dropped, so the next test's first instance() call
    // reads the settings file again.
    ~AppearanceWindowTest() override {
        close();
        forgetSetting();
    }

    // Fetches the Theme singleton that the QML engine registered under Kestrova 1.0, so the
    // assertions read the same object the screens bind to.
    Theme* theme() const {
        return engine->singletonInstance<Theme*>(qmlTypeId("Kestrova", 1, 0, "Theme"));
    }
    // A segment that is not found in the accessibility tree reads as unchecked instead of failing
    // the test.
    bool checked(const QString& segment) const {
        const auto node = find(QAccessible::RadioButton, segment);
        return node && node->checked;
    }
    // The site background at the window's right edge, beside the page's column.
    QColor background() const { return window->grabWindow().pixelColor(window->width() - 3, 300); }
};

TEST_F(AppearanceWindowTest, ChosenOnTheAboutPageAppliesAtOnceAndSurvivesARestart) {
    open({1280, 720});
    press(QAccessible::PageTab, "About");
    ASSERT_TRUE(waitFor(QAccessible::Grouping, "Appearance"));
    for (const char* segment : {"System", "Light", "Dark", "Outdoor"})
        EXPECT_TRUE(find(QAccessible::RadioButton, segment)) << segment;
    // The default choice is System, and with the test's desktop it resolves to the light look,
    // which the grab confirms with a background lightness above 200.
    EXPECT_TRUE(checked("System"));
    EXPECT_EQ(theme()->scheme(), "light");
    EXPECT_GT(background().lightness(), 200);

    // Both the radio state and the theme are checked; the pixel check polls with waitUntil,
    // because the grabbed frame shows the new colour only once the window has drawn again.
    press(QAccessible::RadioButton, "Dark");
    EXPECT_TRUE(waitUntil([&] { return checked("Dark") && !checked("System"); }));
    EXPECT_EQ(theme()->scheme(), "dark");
    EXPECT_EQ(theme()->page, QColor::fromRgba(themeTokens(Scheme::dark).colors.page));
    EXPECT_TRUE(waitUntil([&] { return background().lightness() < 60; }))
        << background().name().toStdString();

    // Outdoor is recognised by its own traits: pure black ink, a body font above 14 px, controls
    // taller than 40 and a pure white background.
    press(QAccessible::RadioButton, "Outdoor");
    EXPECT_TRUE(waitUntil([&] { return checked("Outdoor"); }));
    EXPECT_EQ(theme()->ink, QColor(Qt::black));
    EXPECT_GT(theme()->body.pixelSize(), 14);
    EXPECT_GT(theme()->controlHeight, 40);
    EXPECT_TRUE(waitUntil([&] { return background() == QColor(Qt::white); }))
        << background().name().toStdString();

    // From the keyboard: Tab to the choice, Left to the segment before, Space to take it.
    ASSERT_TRUE(scrollIntoView(QAccessible::Grouping, "Appearance"));
    const auto focusedName = [&] {
        QQuickItem* item = window->activeFocusItem();
        QAccessibleInterface* node = item ? QAccessible::queryAccessibleInterface(item) : nullptr;
        return node ? node->text(QAccessible::Name) : QString();
    };
    // Tabs at most 60 times, so a focus chain that never reaches the group ends at the ASSERT
    // below instead of looping forever.
    for (int presses = 0; presses < 60 && focusedName() != "Appearance"; ++presses)
        key(Qt::Key_Tab);
    ASSERT_EQ(focusedName(), "Appearance");
    // The segments run System, Light, Dark, Outdoor, as checked at the top of the test, so Left
    // from Outdoor lands on Dark and Space selects it.
    key(Qt::Key_Left);
    key(Qt::Key_Space);
    EXPECT_TRUE(waitUntil([&] { return checked("Dark") && !checked("Outdoor"); }));
    EXPECT_EQ(theme()->scheme(), "dark");
    // Outdoor is chosen again so the restart below has a value other than the default to read
    // back.
    press(QAccessible::RadioButton, "Outdoor");
    EXPECT_TRUE(waitUntil([&] { return checked("Outdoor"); }));

    // Quit and start again: the choice is read back from the settings.
    close();
    // The singleton is dropped between closing and reopening, so the choice has to come back from
    // the file, as on a real new start, and not from the object still in memory.
    forgetSetting();
    h.restart();
    // Makes sure the file being read back lies under this test's fresh home.
    ASSERT_TRUE(AppearanceSetting::settingsFile().startsWith(home.path()));
    open({420, 860});
    // The scheme is checked before the About page is visited, so it comes from the stored setting
    // alone; the window also opens at a different, narrow size.
    EXPECT_EQ(theme()->scheme(), "outdoor");
    press(QAccessible::PageTab, "About");
    ASSERT_TRUE(waitFor(QAccessible::Grouping, "Appearance"));
    EXPECT_TRUE(checked("Outdoor"));
    EXPECT_FALSE(checked("System"));
}

// The look the desktop asks for, as the platform theme sets the application palette.
void useDesktopWindowColour(const QColor& colour) {
    // Only the Window role of the current application palette changes; under System this colour
    // decides between the light and the dark look.
    QPalette palette = QGuiApplication::palette();
    palette.setColor(QPalette::Window, colour);
    QGuiApplication::setPalette(palette);
}

class AppearanceSettingTest : public FreshSetting, public ::testing::Test {
  protected:
    // Restores the default palette, so a desktop colour set by one test does not carry into the
    // next.
    ~AppearanceSettingTest() override {
        QGuiApplication::setPalette(QPalette());
        forgetSetting();
    }
};

TEST_F(AppearanceSettingTest, SystemFollowsTheDesktopWhileAChosenLookStays) {
    const std::unique_ptr<Theme> theme = buildTheme();
    ASSERT_EQ(AppearanceSetting::instance().chosen(), Appearance::system);
    useDesktopWindowColour(QColor(0x2B, 0x2B, 0x2B));
    EXPECT_EQ(theme->scheme(), "dark");
    EXPECT_EQ(theme->ink, QColor::fromRgba(themeTokens(Scheme::dark).colors.ink));

    // A chosen look ignores the desktop: two palette changes in a row, light then dark, leave it
    // light.
    AppearanceSetting::instance().choose(Appearance::light);
    EXPECT_EQ(theme->scheme(), "light");
    useDesktopWindowColour(QColor(0xF0, 0xF0, 0xF0));
    useDesktopWindowColour(QColor(0x20, 0x20, 0x20));
    EXPECT_EQ(theme->scheme(), "light");

    // Going back to System resolves at once from the palette as it stands, which was last set
    // dark, without waiting for a new palette change.
    AppearanceSetting::instance().choose(Appearance::system);
    EXPECT_EQ(theme->scheme(), "dark");
    useDesktopWindowColour(QColor(0xF0, 0xF0, 0xF0));
    EXPECT_EQ(theme->scheme(), "light");
}

// Each case is written, the singleton dropped and the value read afresh; stored names match
// case-sensitively, and unknown values, "Dark" and the empty value among them, read as System.
TEST_F(AppearanceSettingTest, ReadsWhatTheSettingsFileHolds) {
    const struct {
        const char* stored;
        Appearance read;
    } cases[] = {
        {"dark", Appearance::dark},   {"outdoor", Appearance::outdoor},
        {"light", Appearance::light}, {"system", Appearance::system},
        {"Dark", Appearance::system}, {"", Appearance::system},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        writeSetting(c.stored);
        forgetSetting();
        EXPECT_EQ(AppearanceSetting::instance().chosen(), c.read);
    }
}

TEST_F(AppearanceSettingTest, ForThisRunOnlyLeavesTheSettingsFileAlone) {
    // choose stores the look; use applies a look for this run only, so the scheme is outdoor while
    // a fresh read still gives dark.
    AppearanceSetting::instance().choose(Appearance::dark);
    AppearanceSetting::instance().use(Appearance::outdoor);
    EXPECT_EQ(AppearanceSetting::instance().scheme(), Scheme::outdoor);
    forgetSetting();
    EXPECT_EQ(AppearanceSetting::instance().chosen(), Appearance::dark);
}

TEST_F(AppearanceSettingTest, TheLightLookIsTheOneOfBefore) {
    AppearanceSetting::instance().choose(Appearance::light);
    const std::unique_ptr<Theme> theme = buildTheme();
    // Each Theme colour is paired with its expected value; the literal values are ARGB with alpha
    // in the top byte, so 0xB8FFFFFF is white at alpha 184 of 255.
    const std::pair<QColor, QRgb> colours[] = {
        {theme->accent, palette::accent}, {theme->accentSoft, palette::accentSoft},
        {theme->ink, palette::ink},       {theme->hairline, palette::hairline},
        {theme->muted, palette::muted},   {theme->line, palette::line},
        {theme->flag, palette::flag},     {theme->done, palette::done},
        {theme->reason, palette::reason}, {theme->skipped, palette::skipped},
        {theme->page, palette::page},     {theme->focusRing, palette::focusRing},
        {theme->surface, 0xFFFFFFFF},     {theme->bar, 0xB8FFFFFF},
        {theme->glass, 0xD1FFFFFF},       {theme->glassBorder, 0xD9FFFFFF},
        {theme->shadow, 0x14141A22},      {theme->scrim, 0x52141A22},
        {theme->accentGlow, 0x401D4FD7},  {theme->onAccent, 0xFFFFFFFF},
        {theme->sunken, 0xFFF2F4F7},
    };
    // On failure the expected colour is printed as #AARRGGBB, next to the actual one.
    for (const auto& [colour, was] : colours)
        EXPECT_EQ(colour.rgba(), was) << QColor::fromRgba(was).name(QColor::HexArgb).toStdString();
    EXPECT_FALSE(theme->flat());
    EXPECT_EQ(theme->body.pixelSize(), 14);
    EXPECT_EQ(theme->display.pixelSize(), 40);
    EXPECT_EQ(theme->controlHeight, 40);
    EXPECT_EQ(theme->iconS, 18);
    EXPECT_EQ(theme->hairlineWidth, 1);
    EXPECT_EQ(theme->focusRingWidth, 2);
    // softFor must derive the done colour's soft companion from the light tokens and match
    // palette::doneSoft exactly.
    EXPECT_EQ(softFor(theme->done, themeTokens(Scheme::light).colors), QColor(palette::doneSoft));
}

}  // namespace
}  // namespace kestrova
