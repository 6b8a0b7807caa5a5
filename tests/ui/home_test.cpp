// The home screen's controllers: the project cards, the width rules, starting and opening
// projects, and the tests page.
#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <functional>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "calc/plan_counts.h"
#include "demo/demo.h"
#include "export/export_zip.h"
#include "export/import_zip.h"
#include "fakes.h"
#include "main/plain_screen.h"
#include "models/futures.h"
#include "screens/home/home_controller.h"
#include "screens/home/home_layout.h"
#include "screens/home/project_cards.h"
#include "screens/home/projects_controller.h"
#include "screens/home/template_rows.h"
#include "screens/home/tests_controller.h"
#include "widgets/display_texts.h"

namespace kestrova {
namespace {

using testing::Harness;

// The update time is pinned so the card's date is fixed; the info line shows only month, day and
// year, so the 14:30 time of day leaves no trace in it.
TEST(ProjectCardTest, ExampleJobShowsItsTitleClientCountsAndDate) {
    Project project = exampleProject();
    project.updatedAt = DateTime::fromFields(2025, 1, 5, 14, 30);
    const ProjectCard card = projectCard(project);

    // The title joins job number and name with " · ". The info line joins client, area and
    // structure counts, and the update date in the same way.
    EXPECT_EQ(card.title, "EX-001 · Pipe rack pedestals (example)");
    EXPECT_FALSE(card.approved);
    EXPECT_EQ(card.info, "Example Energy Pty Ltd · 2 areas, 3 structures · updated Jan 5, 2025");
    // Done 10, left with a reason 1, skipped 1, in progress 1, not started 4.
    EXPECT_EQ(card.counts.counts, (PlanCounts{10, 1, 1, 1, 4}));
}

// A fresh record from newProjectRecord has one area and no structures, and no client, so the info
// line starts straight with the counts.
TEST(ProjectCardTest, BlankProjectIsUntitledWithoutClientAndNothingPlanned) {
    Project project = newProjectRecord();
    project.updatedAt = DateTime::fromFields(2024, 12, 31, 23, 59);
    const ProjectCard card = projectCard(project);

    EXPECT_EQ(card.title, "Untitled project");
    // The words stay plural.
    EXPECT_EQ(card.info, "1 areas, 0 structures · updated Dec 31, 2024");
    // An empty PlanCounts means every count is zero: nothing is planned.
    EXPECT_EQ(card.counts.counts, PlanCounts{});
}

TEST(ProjectCardTest, ApprovedProjectIsMarked) {
    Project project = exampleProject();
    project.status = ProjectStatus::approved;
    EXPECT_TRUE(projectCard(project).approved);
}

// Five projects in list order. Cards come out in that same order, as the expected list shows. A
// dated earlier project is named by its visit date. An undated one falls back to "the earlier
// inspection". An id matching no project gets the "not here" text. Projects with no previous id
// get an empty line.
TEST(ProjectCardTest, SaysWhichInspectionAFollowUpJobFollows) {
    OwnedList<Project> projects;
    Project& earlier = projects.append(exampleProject());
    earlier.visitDate = DateTime::fromFields(2026, 3, 14, 9, 30);
    Project& undated = projects.append(exampleProject());
    undated.visitDate.reset();
    // A default Project with only previousProjectId set is enough for the follow-up line.
    Project& followUp = projects.append(Project{});
    followUp.previousProjectId = earlier.id;
    Project& ofUndated = projects.append(Project{});
    ofUndated.previousProjectId = undated.id;
    Project& orphan = projects.append(Project{});
    // "gone" is the id of no project in the list.
    orphan.previousProjectId = "gone";

    QStringList follows;
    for (const ProjectCard& card : projectCards(projects)) follows.append(card.follows);
    EXPECT_EQ(follows, QStringList({"", "", "Follows the inspection of Mar 14, 2026",
                                    "Follows the earlier inspection",
                                    "Follows an earlier inspection that is not here"}));
}

// Each limit is tried on both sides. The rail shows from 840 up. The hero is compact below 600
// (599 yes, 600 no). The actions sit side by side above 560 (560 stacked, 561 side by side).
TEST(HomeLayoutTest, WidthRulesTurnAtTheirLimits) {
    struct Case {
        qreal width;
        bool rail;
        bool compact;
        bool sideBySide;
    };
    const Case cases[] = {
        {839, false, false, true}, {840, true, false, true}, {560, false, true, false},
        {561, false, true, true},  {599, false, true, true}, {600, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(homeLayout::railShown(c.width), c.rail);
        EXPECT_EQ(homeLayout::compactHero(c.width), c.compact);
        EXPECT_EQ(homeLayout::actionsSideBySide(c.width), c.sideBySide);
    }
}

// The screen is pushed through the harness, so it is on top, shown and refreshed.
// setCurrentIndex(7) names no destination and is ignored, so the index stays at 2, "About".
TEST(HomeControllerTest, StartsOnProjectsAndShowsOnlyTheChosenPage) {
    Harness h;
    HomeController& home = h.show(std::make_unique<HomeController>(*h.scope));
    EXPECT_EQ(home.currentIndex(), 0);
    EXPECT_TRUE(home.projects()->shown());
    EXPECT_FALSE(home.tests()->shown());
    home.setCurrentIndex(2);
    home.setCurrentIndex(7);  // no such destination
    EXPECT_EQ(home.currentIndex(), 2);

    QStringList labels;
    QList<bool> selected;
    // Each destination is a variant map holding its label and whether it is the current page.
    for (const QVariant& d : home.destinations()) {
        labels.append(d.toMap().value("label").toString());
        selected.append(d.toMap().value("selected").toBool());
    }
    EXPECT_EQ(labels, QStringList({"Projects", "Tests", "About"}));
    EXPECT_EQ(selected, QList<bool>({false, false, true}));
    EXPECT_TRUE(home.about()->shown());
    EXPECT_FALSE(home.projects()->shown());

    // A screen on top hides the home screen and its page.
    h.show(PlainScreen::forTemplate(*h.scope, nullptr));
    // Pushing another screen hides the home screen and also the page it had shown.
    EXPECT_FALSE(home.shown());
    EXPECT_FALSE(home.about()->shown());
}

class ProjectsControllerTest : public ::testing::Test {
  protected:
    Harness h;
    ProjectsController& controller = h.show(std::make_unique<ProjectsController>(*h.scope));
    QSignalSpy pushes{h.scope->navigator(), &Navigator::pushRequested};
    ProjectsControllerTest() { h.opened.clear(); }

    // Settles first, so refreshes caused by earlier saves have reached the model before rows are
    // counted.
    int cards() {
        h.settle();
        return controller.projects()->rowCount();
    }
};

// Each load puts a copy with its own id at index 0, which pushes the blank project down to index
// 2. No push is counted: loading the example does not open it.
TEST_F(ProjectsControllerTest, LoadExampleTwiceAddsTwoCopiesAtTheTopAndStays) {
    h.add(newProjectRecord());
    controller.loadExample();
    controller.loadExample();
    await(h.store->whenIdle());

    ASSERT_EQ(h.state->projects().size(), 3u);
    EXPECT_EQ(h.state->projects()[0].jobNumber, "EX-001");
    EXPECT_EQ(h.state->projects()[1].jobNumber, "EX-001");
    EXPECT_NE(h.state->projects()[0].id, h.state->projects()[1].id);
    EXPECT_EQ(cards(), 3);
    EXPECT_EQ(pushes.count(), 0);
}

// settle(controller) waits for the controller's action and the store's writes. The saved project
// file must exist on disk before the screen is opened. With no name, the pushed screen's title is
// "New project".
TEST_F(ProjectsControllerTest, NewProjectIsSavedThenOpened) {
    const DateTime before = DateTime::now();
    controller.newProject();
    h.settle(controller);

    ASSERT_EQ(h.state->projects().size(), 1u);
    const Project& project = h.state->projects()[0];
    ASSERT_EQ(project.areas.size(), 1u);
    EXPECT_EQ(project.areas[0].name, "Area 1");
    EXPECT_TRUE(project.areas[0].structures.empty());
    EXPECT_EQ(project.plan, QStringList({"safety", "photos", "geometry", "cracking", "surface"}));
    ASSERT_TRUE(project.visitDate.has_value());
    // The day it was made on, before or after the clock passed midnight.
    const auto day = [](const DateTime& t) { return std::tuple(t.year(), t.month(), t.day()); };
    // Either the day before or the day after the clock is read passes, so the test holds across
    // midnight.
    EXPECT_TRUE(day(*project.visitDate) == day(before) ||
                day(*project.visitDate) == day(DateTime::now()));
    EXPECT_TRUE(project.name.isEmpty() && project.jobNumber.isEmpty());
    EXPECT_TRUE(QFile::exists(h.store->docPath("project_" + project.id)));

    ASSERT_EQ(pushes.count(), 1);
    EXPECT_EQ(h.openedTitles(), QStringList({"New project"}));
}

// holdWrites keeps the new project's save pending. The screen pushed meanwhile hides the page.
// Clearing the spy drops that push, so any push left would have to come from newProject. The
// project is still saved, but not opened.
TEST_F(ProjectsControllerTest, NewProjectDoesNotOpenWhenThePageWasLeftMeanwhile) {
    h.io->holdWrites();
    controller.newProject();
    h.show(PlainScreen::forTemplate(*h.scope, nullptr));
    pushes.clear();
    h.io->releaseWrites();
    h.settle(controller);
    EXPECT_EQ(h.state->projects().size(), 1u);
    EXPECT_EQ(pushes.count(), 0);
}

// This page is never on the navigator; setShown(true) stands in for being visible. It is busy
// while the write is held and is destroyed before the write completes. The save still lands, and
// nothing is pushed.
TEST_F(ProjectsControllerTest, NewProjectDoesNotOpenWhenThePageIsGone) {
    auto page = std::make_unique<ProjectsController>(*h.scope);
    page->setShown(true);
    h.io->holdWrites();
    page->newProject();
    EXPECT_FALSE(page->idle());
    page.reset();
    h.io->releaseWrites();
    h.settle();
    EXPECT_EQ(h.state->projects().size(), 1u);
    EXPECT_EQ(pushes.count(), 0);
}

// openAnswer is left unset, so the picker answers with nothing. The test only checks the file type
// that was asked for.
TEST_F(ProjectsControllerTest, OpenZipAsksForAProjectZip) {
    controller.openZip();
    h.settle(controller);
    ASSERT_EQ(h.files->openTypes.size(), 1u);
    EXPECT_EQ(h.files->openTypes[0].label, "Project zip");
    EXPECT_EQ(h.files->openTypes[0].mimeTypes, QStringList({"application/zip"}));
    EXPECT_EQ(h.files->openTypes[0].extensions, QStringList({"zip"}));
}

// With no path chosen, the importer is never called, the list stays empty and no message appears.
TEST_F(ProjectsControllerTest, CancelledZipPickerChangesNothing) {
    h.files->openAnswer = std::nullopt;
    controller.openZip();
    h.settle(controller);
    EXPECT_TRUE(h.importedPaths.empty());
    EXPECT_TRUE(h.state->projects().empty());
    EXPECT_EQ(h.scope->messages()->text(), "");
    EXPECT_EQ(pushes.count(), 0);
}

// Three ways an import can fail: a synchronous throw, a failed future, and the real importZip
// reading a file that is not a zip. Each shows its error after "Could not open: ". The one example
// project must stay on its own, and nothing is opened.
TEST_F(ProjectsControllerTest, FailedImportShowsItsMessageAndLeavesTheList) {
    const QString notAZip = h.dir.file("notes.zip");
    testing::writeAll(notAZip, "site notes, not a zip");
    struct Case {
        const char* name;
        QString path;
        std::function<QFuture<Project*>(AppState&, const QString&)> importer;
        QString message;
    };
    const Case cases[] = {
        {"refused at once", "/somewhere/notes.txt",
         [](AppState&, const QString&) -> QFuture<Project*> {
             // The explicit return type is needed because a lambda that only throws would
             // otherwise return void and could not fill the importer's std::function.
             throw std::runtime_error("This file is not a project zip.");
         },
         "Could not open: This file is not a project zip."},
        {"failing later", "/somewhere/old.zip",
         [](AppState&, const QString&) {
             return failedFuture<Project*>(
                 std::make_exception_ptr(std::runtime_error("The zip holds no project.json.")));
         },
         "Could not open: The zip holds no project.json."},
        {"a file that is not a zip, read by the importer", notAZip, importZip,
         "Could not open: That file is not a zip."},
    };
    h.add(exampleProject());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Paths and message are reset so each case sees only its own import.
        h.importedPaths.clear();
        h.scope->messages()->dismiss();
        h.files->openAnswer = c.path;
        h.importer = c.importer;
        controller.openZip();
        h.settle(controller);

        EXPECT_EQ(h.importedPaths, std::vector<QString>{c.path});
        EXPECT_EQ(h.scope->messages()->text(), c.message);
        EXPECT_EQ(h.state->projects().size(), 1u);
        EXPECT_EQ(cards(), 1);
        EXPECT_EQ(pushes.count(), 0);
    }
}

// The importer adds a project and resolves to a pointer to it. The pointer is taken before the
// unique_ptr is moved into the state, and it stays valid because the state owns the object. The
// opened title is the job number, then the name.
TEST_F(ProjectsControllerTest, ImportedProjectIsOpened) {
    h.files->openAnswer = "/somewhere/job.zip";
    h.importer = [](AppState& state, const QString&) {
        auto project = std::make_unique<Project>(exampleProject());
        project->jobNumber = "IMP-1";
        Project* added = project.get();
        return state.addProject(std::move(project)).then([added] { return added; });
    };
    controller.openZip();
    h.settle(controller);

    EXPECT_EQ(h.state->projects()[0].jobNumber, "IMP-1");
    EXPECT_EQ(h.openedTitles(), QStringList({"IMP-1 · Pipe rack pedestals (example)"}));
    EXPECT_EQ(h.scope->messages()->text(), "");
}

// A round trip: export the saved example, then import it through importZip. The copy gets a new id
// and goes to index 0, ahead of the original.
TEST_F(ProjectsControllerTest, ExportedZipOpensAgainAsANewCopy) {
    Project& original = h.add(exampleProject());
    const QString zip = h.dir.file("EX-001.zip");
    await(exportZip(*h.state, original, zip));
    h.files->openAnswer = zip;
    h.importer = importZip;
    controller.openZip();
    h.settle(controller);

    ASSERT_EQ(h.state->projects().size(), 2u);
    const Project& copy = h.state->projects()[0];
    EXPECT_NE(copy.id, original.id);
    EXPECT_EQ(copy.jobNumber, "EX-001");
    EXPECT_EQ(cards(), 2);
    EXPECT_EQ(h.openedTitles(), QStringList({copy.titleOrUntitled()}));
}

// While a screen sits above the page, a new project leaves the cards at 1. After back() uncovers
// the page and events settle, both projects show.
TEST_F(ProjectsControllerTest, CardsFollowTheStateOnlyWhileShown) {
    EXPECT_EQ(cards(), 0);
    h.add(exampleProject());
    EXPECT_EQ(cards(), 1);

    ScreenController& above = h.show(PlainScreen::forTemplate(*h.scope, nullptr));
    h.add(exampleProject());
    EXPECT_EQ(cards(), 1);
    above.back();
    h.settle();
    EXPECT_EQ(controller.projects()->rowCount(), 2);
}

// Typing "Mill East" one character at a time makes nine saves. They must give a single refresh and
// a single dataChanged, with no reset or move. The example was added first, so the newer blank
// project is above it and the example is at row 1.
TEST_F(ProjectsControllerTest, ABurstOfSavesRefreshesOnceAndChangesTheCardInPlace) {
    Project& project = h.add(exampleProject());
    h.add(newProjectRecord());
    EXPECT_EQ(cards(), 2);
    QSignalSpy resets(controller.projects(), &QAbstractItemModel::modelReset);
    QSignalSpy moves(controller.projects(), &QAbstractItemModel::rowsMoved);
    QSignalSpy changes(controller.projects(), &QAbstractItemModel::dataChanged);
    const int refreshes = controller.refreshCount();

    project.name.clear();
    for (const QChar c : QStringLiteral("Mill East")) {
        project.name += c;
        AppState::unawaited(h.state->saveProject(project));
    }
    h.settle();
    EXPECT_EQ(controller.refreshCount(), refreshes + 1);
    EXPECT_EQ(resets.count() + moves.count(), 0);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0).value<QModelIndex>().row(), 1);
    EXPECT_EQ(controller.projects()->rows()[1].title, "EX-001 · Mill East");
}

// Saving a template must leave the projects page's refresh count where it was.
TEST_F(ProjectsControllerTest, TemplateChangesDoNotConcernTheProjectsPage) {
    h.add(exampleProject());
    EXPECT_EQ(cards(), 1);
    const int refreshes = controller.refreshCount();
    TestTemplate mine;
    mine.id = "custom_1";
    mine.name = "Grout check";
    await(h.state->saveTemplate(mine));
    h.settle();
    EXPECT_EQ(controller.refreshCount(), refreshes);
}

// An unknown id opens nothing, so only the real project's title is recorded.
TEST_F(ProjectsControllerTest, OpeningACardOpensItsProject) {
    Project& project = h.add(exampleProject());
    controller.openProject(project.id);
    controller.openProject("no-such-id");
    EXPECT_EQ(h.openedTitles(), QStringList({project.titleOrUntitled()}));
}

// Only seven of the nine blocks count as items; the header and instruction blocks are left out.
// "repeatable" appears only when set. A template with no version set shows version 1. "your test"
// is dropped for built-in templates.
TEST(TemplateRowTest, SubtitleCountsItemsAndNamesRepeatableVersionAndOwner) {
    TestTemplate mine;
    mine.id = "custom_1";
    mine.name = "Grout check";
    mine.version = 2;
    mine.repeatable = true;
    mine.blocks = {Block(BlockKind::header), Block(BlockKind::instruction)};
    for (BlockKind kind :
         {BlockKind::yesNoNa, BlockKind::choice, BlockKind::multi, BlockKind::number,
          BlockKind::text, BlockKind::readings, BlockKind::photo})
        mine.blocks.push_back(Block(kind));
    EXPECT_EQ(templateSubtitle(mine), "7 items · repeatable · version 2 · your test");

    TestTemplate headings;
    headings.blocks = {Block(BlockKind::header), Block(BlockKind::instruction)};
    EXPECT_EQ(templateSubtitle(headings), "0 items · version 1 · your test");

    headings.builtIn = true;
    EXPECT_EQ(templateSubtitle(headings), "0 items · version 1");
}

class TestsControllerTest : public ::testing::Test {
  protected:
    Harness h;
    TestsController& controller = h.show(std::make_unique<TestsController>(*h.scope));
    TestsControllerTest() { h.opened.clear(); }
};

// All eleven built-in templates, in the state's order; the first row is marked built in.
TEST_F(TestsControllerTest, ListsEveryTemplateInTheStatesOrder) {
    const QStringList expected = {"safety", "photos",       "geometry", "cracking",
                                  "tap",    "surface",      "schmidt",  "scanner",
                                  "anchor", "surroundings", "pipe"};
    QStringList shown;
    for (const TemplateRow& row : controller.templates()->rows()) shown.append(row.key);
    EXPECT_EQ(shown, expected);
    EXPECT_TRUE(controller.templates()->rows().front().builtIn);
}

// After the save and one settle, the custom template has a row that is not built in and whose
// subtitle marks it as the user's.
TEST_F(TestsControllerTest, SavedTemplateShowsAtOnce) {
    TestTemplate mine;
    mine.id = "custom_ab12cd34";
    mine.name = "Anchor pull-out";
    await(h.state->saveTemplate(mine));
    h.settle();

    const auto& rows = controller.templates()->rows();
    const auto it = std::find_if(rows.begin(), rows.end(),
                                 [](const TemplateRow& r) { return r.key == "custom_ab12cd34"; });
    ASSERT_NE(it, rows.end());
    EXPECT_FALSE(it->builtIn);
    EXPECT_TRUE(it->subtitle.endsWith(" · your test"));
}

// Backing out of the first builder before buildNew leaves both opens recorded: the existing
// template under its name, the new one as "Build a test".
TEST_F(TestsControllerTest, RowsAndTheFloatingButtonOpenTheBuilder) {
    controller.openTemplate("cracking");
    h.scope->navigator()->top()->back();
    h.settle();
    controller.buildNew();
    EXPECT_EQ(h.openedTitles(), QStringList({"Check for cracking", "Build a test"}));
}

}  // namespace
}  // namespace kestrova
