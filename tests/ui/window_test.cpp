// The assembled screens in an offscreen window, seen as screen readers and UI automation see
// them: through the accessibility tree. And the start-up with and without the folder's lock.
#include <gtest/gtest.h>

#include <QtQml/qqmlextensionplugin.h>
#include <QAccessible>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "demo/demo.h"
#include "fakes.h"
#include "fresh_home.h"
#include "main/startup.h"
#include "models/futures.h"
#include "screens/home/project_cards.h"
#include "screens/home/website.h"
#include "screens/report_screen/approval_dialog_model.h"
#include "screens/report_screen/report_screen.h"
#include "screens/screens.h"
#include "store/folder_lock.h"
#include "widgets/plan_bar.h"
#include "window_fixture.h"

namespace kestrova {
namespace {

using testing::AccessibleNode;

// WindowTest adds nothing to ScreenWindow; gtest builds a new fixture for each test, so every test
// starts with its own harness, engine and window.
class WindowTest : public testing::ScreenWindow {};

TEST_F(WindowTest, ProjectsPageOffersItsActionsByName) {
    // The project is added before the window opens, so its card is on the page from the start; the
    // card's button is named by the project's code and title, joined by a middle dot.
    h.add(exampleProject());
    // find neither waits nor scrolls, so every name checked below must already be in the tree; the
    // 1000-pixel height gives the page room to make them all.
    open({1280, 1000});
    for (const QString& name :
         {QStringLiteral("Load example"), QStringLiteral("Start a new project"),
          QStringLiteral("Open from zip"), QStringLiteral("EX-001 · Pipe rack pedestals (example)"),
          "More engineering tools at " + websiteHost()})
        EXPECT_TRUE(find(QAccessible::Button, name)) << name.toStdString();
    // The tabs are read with the PageTab role; RailFrom840PixelsBottomBarBelow finds them with the
    // same role whether they sit on the rail or on the bottom bar.
    for (const char* tab : {"Projects", "Tests", "About"})
        EXPECT_TRUE(find(QAccessible::PageTab, tab)) << tab;
    expectEveryControlNamed();
}

TEST_F(WindowTest, LoadExampleCanBePressedByAutomation) {
    open({1280, 720});
    // No project exists yet, so the button is pressed on the empty page through its accessible
    // action.
    press(QAccessible::Button, "Load example");
    EXPECT_TRUE(waitFor(QAccessible::Button, "EX-001 · Pipe rack pedestals (example)"));
    // The store's work runs apart from the screen, so the test waits for it to go idle before it
    // reads the state; the count of 1 shows the example was loaded once.
    await(h.store->whenIdle());
    EXPECT_EQ(h.state->projects().size(), 1u);
}

TEST_F(WindowTest, TestsAndAboutPagesNameTheirControls) {
    open({1280, 720});
    // Switching pages builds the new page later, so these checks use waitFor, not find.
    press(QAccessible::PageTab, "Tests");
    EXPECT_TRUE(waitFor(QAccessible::Button, "Build a new test"));
    EXPECT_TRUE(waitFor(QAccessible::Button, "Check for cracking"));
    expectEveryControlNamed();

    press(QAccessible::PageTab, "About");
    for (const QString& name :
         {websiteHost(), QStringLiteral("Help and support"), QStringLiteral("Privacy")})
        EXPECT_TRUE(waitFor(QAccessible::Button, name)) << name.toStdString();
    expectEveryControlNamed();

    press(QAccessible::Button, "Privacy");
    // The harness's urls fake records each link it is asked to open; asserting here keeps the
    // comparison below from reading an empty list.
    ASSERT_TRUE(waitUntil([&] { return !h.urls->opened.isEmpty(); }));
    EXPECT_EQ(h.urls->opened,
              QList<QUrl>({QUrl("https://" + websiteHost() + "/kestrova/privacy/")}));
}

// What a screen reader reads of the page: its static texts by their text.
TEST_F(WindowTest, StaticTextsOfTheProjectsPageAreReadAsLabels) {
    // No project is added, so the page shows its empty-list text.
    open({1280, 1000});
    for (const QString& text :
         {QStringLiteral("None yet. Start one, or tap Load example to look around."),
          QStringLiteral("Concrete · Site inspection"),
          QStringLiteral("Photos, tests and checks for each structure on site, then one zip or a "
                         "signed-off report.")})
        EXPECT_TRUE(find(QAccessible::StaticText, text)) << text.toStdString();
    for (const char* heading : {"Kestrova", "Recent projects"})
        EXPECT_TRUE(find(QAccessible::Heading, heading)) << heading;
    expectEveryControlNamed();
}

TEST_F(WindowTest, ProjectCardDescribesItsInfoAndResolvedLines) {
    // Added on the day read before or the one read after: the clock may pass midnight.
    const QDate before = QDate::currentDate();
    h.add(exampleProject());
    open({1280, 1000});
    const auto button = find(QAccessible::Button, "EX-001 · Pipe rack pedestals (example)");
    ASSERT_TRUE(button);
    const QDate after = QDate::currentDate();
    // Builds the description the card should carry for a given day: the info line, then a newline
    // and the resolved count, 12 of 17. The date is written in US English with "MMM d, yyyy", so
    // the machine's own locale does not change it.
    const auto described = [&](QDate day) {
        return "Example Energy Pty Ltd · 2 areas, 3 structures · updated " +
               QLocale(QLocale::English, QLocale::UnitedStates).toString(day, "MMM d, yyyy") +
               "\n12 of 17 tests resolved";
    };
    EXPECT_TRUE(button->description == described(before) || button->description == described(after))
        << button->description.toStdString();
}

TEST_F(WindowTest, TestsAndAboutPagesReadTheirTexts) {
    open({1280, 720});
    press(QAccessible::PageTab, "Tests");
    EXPECT_TRUE(
        waitFor(QAccessible::StaticText,
                "Each test is a form built from blocks. The built-in tests follow your field "
                "sheets. Change any of them, or build your own for specialist tests."));

    press(QAccessible::PageTab, "About");
    ASSERT_TRUE(waitFor(QAccessible::Heading, "Storage"));
    // The static texts are gathered once and matched by how they start, because the rest of these
    // texts is not fixed here (the data folder's path, for one).
    std::vector<AccessibleNode> texts;
    for (const AccessibleNode& n : nodes())
        if (n.role == QAccessible::StaticText) texts.push_back(n);
    const auto readStarting = [&](const QString& start) {
        return std::any_of(texts.begin(), texts.end(),
                           [&](const AccessibleNode& n) { return n.name.startsWith(start); });
    };
    for (const char* start :
         {"1. Start a project and add areas", "Kestrova is made by ", "Data folder: "})
        EXPECT_TRUE(readStarting(start)) << start;
    for (const char* heading : {"About", "How it works", "Storage"})
        EXPECT_TRUE(find(QAccessible::Heading, heading)) << heading;
}

TEST_F(WindowTest, RailFrom840PixelsBottomBarBelow) {
    // At 840 pixels wide the tabs sit on a rail at the left, near the top.
    open({840, 720});
    const auto onRail = find(QAccessible::PageTab, "Projects");
    ASSERT_TRUE(onRail);
    // Accessible rects are in screen coordinates, so the window's position is subtracted: the tab
    // must lie within 100 pixels of the left edge and 300 of the top.
    EXPECT_LT(onRail->rect.x() - window->x(), 100);
    EXPECT_LT(onRail->rect.y() - window->y(), 300);
    // The window is closed before it is opened again at one pixel narrower, so the tree holds only
    // the new layout.
    close();

    open({839, 720});
    const auto onBar = find(QAccessible::PageTab, "Projects");
    ASSERT_TRUE(onBar);
    // At 839 wide the tab must be in the lowest 100 pixels of the 720-pixel window, which means
    // below y = 620.
    EXPECT_GT(onBar->rect.y() - window->y(), 720 - 100);
}

TEST_F(WindowTest, OpeningAProjectShowsItsTitleAndGoesBack) {
    h.add(exampleProject());
    open({1280, 720});
    press(QAccessible::Button, "EX-001 · Pipe rack pedestals (example)");
    EXPECT_TRUE(waitFor(QAccessible::Heading, "EX-001 · Pipe rack pedestals (example)"));
    // The heading alone could show up while the projects page is still in the tree; waiting for
    // its button to go shows the screen was replaced.
    EXPECT_TRUE(waitGone(QAccessible::Button, "Start a new project"));
    press(QAccessible::Button, "Back");
    EXPECT_TRUE(waitFor(QAccessible::Button, "Start a new project"));
    EXPECT_TRUE(waitGone(QAccessible::Button, "Back"));
}

// A screen or dialog whose first job is typing has its first field ready: the keys typed as
// soon as it shows land there.
TEST_F(WindowTest, FirstKeysLandInTheFirstField) {
    // Gives an empty string while the field is not in the tree, so waitUntil keeps polling instead
    // of failing at once.
    const auto textOf = [&](const QString& field) {
        const auto node = find(QAccessible::EditableText, field);
        return node ? node->value : QString();
    };
    open({1280, 720});
    press(QAccessible::Button, "Start a new project");
    ASSERT_TRUE(waitFor(QAccessible::EditableText, "Project name"));
    // type, not typeInto: the keys go to whatever has the focus, so the text lands in the field
    // only if the screen focused it.
    type("Bridge 7");
    EXPECT_TRUE(waitUntil([&] { return textOf("Project name") == "Bridge 7"; }));
    await(h.store->whenIdle());
    ASSERT_EQ(h.state->projects().size(), 1u);
    EXPECT_EQ(h.state->projects()[0].name, "Bridge 7");

    // A new area's name starts as the next number: typed on at once.
    press(QAccessible::Button, "Area");
    ASSERT_TRUE(waitFor(QAccessible::Heading, "New area"));
    // The leading space is added to the prefilled name; "Area 2 north" shows the cursor stood at
    // its end.
    type(" north");
    key(Qt::Key_Return);
    ASSERT_TRUE(waitGone(QAccessible::Heading, "New area"));
    await(h.store->whenIdle());
    // The new project already had one area, so this one is the second.
    ASSERT_EQ(h.state->projects()[0].areas.size(), 2u);
    EXPECT_EQ(h.state->projects()[0].areas[1].name, "Area 2 north");

    // The approval dialog starts at the engineer's name.
    QVariantMap title{{"title", "Approve report version 1"}};
    // The dialog is asked for straight through the scope's dialogs, with the engineer's name
    // prefilled as "Ann".
    auto approval = h.scope->dialogs().request(
        {ReportScreen::kApprovalDialog, title, std::make_unique<ApprovalDialogModel>("Ann")});
    ASSERT_TRUE(waitFor(QAccessible::Heading, "Approve report version 1"));
    type(" Lee");
    EXPECT_TRUE(waitUntil([&] { return textOf("Engineer name") == "Ann Lee"; }));
    // Escape closes the dialog without approving.
    key(Qt::Key_Escape);
    ASSERT_TRUE(waitGone(QAccessible::Heading, "Approve report version 1"));

    // A new test of the template builder starts at its name.
    press(QAccessible::Button, "Back");
    ASSERT_TRUE(waitFor(QAccessible::PageTab, "Tests"));
    press(QAccessible::PageTab, "Tests");
    press(QAccessible::Button, "Build a new test");
    // The asterisk is part of the field's accessible name.
    ASSERT_TRUE(waitFor(QAccessible::EditableText, "Test name *"));
    type("Chloride");
    EXPECT_TRUE(waitUntil([&] { return textOf("Test name *") == "Chloride"; }));
}

// The documents folder of a fresh home, for the start-up's fixed data folder.
class StartupTest : public ::testing::Test, public testing::FreshHome {
  protected:
    const QString dataFolder = home.file("Documents/Quorvel");
};

TEST_F(StartupTest, HeldFolderShowsThePlainMessageAndWritesNothing) {
    QDir().mkpath(dataFolder);
    // A lock taken here holds the folder the whole time startApplication runs, as another running
    // copy would.
    auto other = FolderLock::tryAcquire(dataFolder);
    ASSERT_TRUE(other);
    // Hidden entries are listed too, so any file the start-up writes, hidden or not, would change
    // the listing.
    const QStringList before =
        QDir(dataFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    QQmlEngine engine;
    // Even with the folder held, start-up gives a root item, which carries the message instead of
    // the screens.
    std::unique_ptr<QQuickItem> root(startApplication(engine, screens::home));
    ASSERT_TRUE(root);
    EXPECT_EQ(root->property("message").toString(),
              "Kestrova is already open with this data folder.");
    EXPECT_EQ(QDir(dataFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              before);
}

TEST_F(StartupTest, RunningProgramHoldsTheFolderUntilItEnds) {
    {
        QQmlEngine engine;
        std::unique_ptr<QQuickItem> root(startApplication(engine, screens::home));
        ASSERT_TRUE(root);
        // The scope is set only when start-up went ahead.
        EXPECT_FALSE(root->property("scope").isNull());
        EXPECT_TRUE(QFileInfo(dataFolder + "/data").isDir());
        // While the program runs, no one else can take the folder's lock.
        EXPECT_FALSE(FolderLock::tryAcquire(dataFolder));
        // The root goes before the engine leaves the scope, so it is destroyed before its engine.
        root.reset();
    }
    // Once the program's root and engine are gone, the lock can be taken again.
    EXPECT_TRUE(FolderLock::tryAcquire(dataFolder));
}

}  // namespace
}  // namespace kestrova
