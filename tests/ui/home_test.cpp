// The home screen's controllers: the project cards, the width rules, starting and opening
// projects, and the tests page.
#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <stdexcept>

#include "calc/plan_counts.h"
#include "demo/demo.h"
#include "export/export_zip.h"
#include "export/import_zip.h"
#include "fakes.h"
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

// The page titles that navigation requests carry, in order.
QStringList pushedTitles(const QSignalSpy& spy) {
    QStringList titles;
    for (const QList<QVariant>& call : spy)
        titles.append(call.at(1).toMap().value("title").toString());
    return titles;
}

TEST(ProjectCardTest, ExampleJobShowsItsTitleClientCountsAndDate) {
    Project project = exampleProject();
    project.updatedAt = DateTime::fromFields(2025, 1, 5, 14, 30);
    const ProjectCard card = projectCard(project);

    EXPECT_EQ(card.title, "EX-001 · Pipe rack pedestals (example)");
    EXPECT_FALSE(card.approved);
    EXPECT_EQ(card.info, "Example Energy Pty Ltd · 2 areas, 3 structures · updated Jan 5, 2025");
    EXPECT_EQ(card.counts, countsFor(project.structures()));
    EXPECT_GT(card.counts.total(), 0);
}

TEST(ProjectCardTest, BlankProjectIsUntitledWithoutClientAndNothingPlanned) {
    Project project = newProjectRecord();
    project.updatedAt = DateTime::fromFields(2024, 12, 31, 23, 59);
    const ProjectCard card = projectCard(project);

    EXPECT_EQ(card.title, "Untitled project");
    // The words stay plural.
    EXPECT_EQ(card.info, "1 areas, 0 structures · updated Dec 31, 2024");
    EXPECT_EQ(card.counts, PlanCounts{});
}

TEST(ProjectCardTest, ApprovedProjectIsMarked) {
    Project project = exampleProject();
    project.status = ProjectStatus::approved;
    EXPECT_TRUE(projectCard(project).approved);
}

TEST(ProjectCardModelTest, ChangedProjectUpdatesItsRowInPlaceAndNewProjectResets) {
    OwnedList<Project> projects;
    projects.append(exampleProject());
    projects.append(newProjectRecord());
    ProjectCardModel model;
    model.show(projects);
    ASSERT_EQ(model.count(), 2);

    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    projects[1].jobNumber = "J-7";
    model.show(projects);
    EXPECT_EQ(resets.count(), 0);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0).value<QModelIndex>().row(), 1);
    EXPECT_EQ(model.data(model.index(1), ProjectCardModel::TitleRole).toString(), "J-7");

    QSignalSpy counts(&model, &ProjectCardModel::countChanged);
    projects.insert(0, std::make_unique<Project>(newProjectRecord()));
    model.show(projects);
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(counts.count(), 1);
    EXPECT_EQ(model.count(), 3);
}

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

TEST(HomeControllerTest, StartsOnProjectsAndMarksTheChosenDestination) {
    HomeController home;
    EXPECT_EQ(home.currentIndex(), 0);
    home.setCurrentIndex(2);
    home.setCurrentIndex(7);  // no such destination
    EXPECT_EQ(home.currentIndex(), 2);

    QStringList labels;
    QList<bool> selected;
    for (const QVariant& d : home.destinations()) {
        labels.append(d.toMap().value("label").toString());
        selected.append(d.toMap().value("selected").toBool());
    }
    EXPECT_EQ(labels, QStringList({"Projects", "Tests", "About"}));
    EXPECT_EQ(selected, QList<bool>({false, false, true}));
}

class ProjectsControllerTest : public ::testing::Test {
  protected:
    Harness h;
    ProjectsController controller{h.scope.get()};
    QSignalSpy pushes{h.scope->navigator(), &Navigator::pushRequested};
};

TEST_F(ProjectsControllerTest, LoadExampleTwiceAddsTwoCopiesAtTheTopAndStays) {
    h.add(newProjectRecord());
    controller.loadExample();
    controller.loadExample();
    await(h.store->whenIdle());

    ASSERT_EQ(h.state->projects().size(), 3u);
    EXPECT_EQ(h.state->projects()[0].jobNumber, "EX-001");
    EXPECT_EQ(h.state->projects()[1].jobNumber, "EX-001");
    EXPECT_NE(h.state->projects()[0].id, h.state->projects()[1].id);
    EXPECT_EQ(controller.projects()->count(), 3);
    EXPECT_EQ(pushes.count(), 0);
}

TEST_F(ProjectsControllerTest, NewProjectIsSavedThenOpened) {
    await(controller.startNewProject());

    ASSERT_EQ(h.state->projects().size(), 1u);
    const Project& project = h.state->projects()[0];
    ASSERT_EQ(project.areas.size(), 1u);
    EXPECT_EQ(project.areas[0].name, "Area 1");
    EXPECT_TRUE(project.areas[0].structures.empty());
    EXPECT_EQ(project.plan, QStringList({"safety", "photos", "geometry", "cracking", "surface"}));
    ASSERT_TRUE(project.visitDate.has_value());
    const DateTime now = DateTime::now();
    EXPECT_EQ(
        std::tuple(project.visitDate->year(), project.visitDate->month(), project.visitDate->day()),
        std::tuple(now.year(), now.month(), now.day()));
    EXPECT_TRUE(project.name.isEmpty() && project.jobNumber.isEmpty());
    EXPECT_TRUE(QFile::exists(h.store->docPath("project_" + project.id)));

    ASSERT_EQ(pushes.count(), 1);
    EXPECT_EQ(pushedTitles(pushes), QStringList({"Untitled project"}));
    EXPECT_EQ(pushes.at(0).at(1).toMap().value("subject").toString(), project.id);
}

TEST_F(ProjectsControllerTest, NewProjectDoesNotOpenWhenThePageWasLeftMeanwhile) {
    h.io->holdWrites();
    QFuture<void> done = controller.startNewProject();
    controller.setShown(false);
    h.io->releaseWrites();
    await(done);
    EXPECT_EQ(h.state->projects().size(), 1u);
    EXPECT_EQ(pushes.count(), 0);
}

TEST_F(ProjectsControllerTest, NewProjectDoesNotOpenWhenThePageIsGone) {
    auto page = std::make_unique<ProjectsController>(h.scope.get());
    QFuture<void> done = page->startNewProject();
    page.reset();
    await(h.store->whenIdle());
    QCoreApplication::processEvents();
    EXPECT_EQ(h.state->projects().size(), 1u);
    EXPECT_EQ(pushes.count(), 0);
}

TEST_F(ProjectsControllerTest, OpenZipAsksForAProjectZip) {
    await(controller.startOpenZip());
    ASSERT_EQ(h.files->openTypes.size(), 1u);
    EXPECT_EQ(h.files->openTypes[0].label, "Project zip");
    EXPECT_EQ(h.files->openTypes[0].mimeTypes, QStringList({"application/zip"}));
    EXPECT_EQ(h.files->openTypes[0].extensions, QStringList({"zip"}));
}

TEST_F(ProjectsControllerTest, CancelledZipPickerChangesNothing) {
    h.files->openAnswer = std::nullopt;
    await(controller.startOpenZip());
    EXPECT_TRUE(h.importedPaths.empty());
    EXPECT_TRUE(h.state->projects().empty());
    EXPECT_EQ(h.scope->messages()->text(), "");
    EXPECT_EQ(pushes.count(), 0);
}

TEST_F(ProjectsControllerTest, FailedImportShowsItsMessageAndLeavesTheList) {
    h.add(exampleProject());
    h.files->openAnswer = "/somewhere/notes.txt";
    h.importer = [](AppState&, const QString&) -> QFuture<Project*> {
        throw std::runtime_error("This file is not a project zip.");
    };
    await(controller.startOpenZip());

    EXPECT_EQ(h.importedPaths, std::vector<QString>{"/somewhere/notes.txt"});
    EXPECT_EQ(h.scope->messages()->text(), "Could not open: This file is not a project zip.");
    EXPECT_EQ(h.state->projects().size(), 1u);
    EXPECT_EQ(pushes.count(), 0);
}

TEST_F(ProjectsControllerTest, ImportThatFailsLaterShowsItsMessageToo) {
    h.files->openAnswer = "/somewhere/old.zip";
    h.importer = [](AppState&, const QString&) {
        return failedFuture<Project*>(
            std::make_exception_ptr(std::runtime_error("The zip holds no project.json.")));
    };
    await(controller.startOpenZip());
    EXPECT_EQ(h.scope->messages()->text(), "Could not open: The zip holds no project.json.");
}

TEST_F(ProjectsControllerTest, ImportedProjectIsOpened) {
    h.files->openAnswer = "/somewhere/job.zip";
    h.importer = [](AppState& state, const QString&) {
        auto project = std::make_unique<Project>(exampleProject());
        project->jobNumber = "IMP-1";
        Project* added = project.get();
        return state.addProject(std::move(project)).then([added] { return added; });
    };
    await(controller.startOpenZip());

    EXPECT_EQ(h.state->projects()[0].jobNumber, "IMP-1");
    EXPECT_EQ(pushedTitles(pushes), QStringList({"IMP-1 · Pipe rack pedestals (example)"}));
    EXPECT_EQ(h.scope->messages()->text(), "");
}

TEST_F(ProjectsControllerTest, ExportedZipOpensAgainAsANewCopy) {
    Project& original = h.add(exampleProject());
    const QString zip = h.dir.file("EX-001.zip");
    await(exportZip(*h.state, original, zip));
    h.files->openAnswer = zip;
    h.importer = importZip;
    await(controller.startOpenZip());

    ASSERT_EQ(h.state->projects().size(), 2u);
    const Project& copy = h.state->projects()[0];
    EXPECT_NE(copy.id, original.id);
    EXPECT_EQ(copy.jobNumber, "EX-001");
    EXPECT_EQ(controller.projects()->count(), 2);
    ASSERT_EQ(pushes.count(), 1);
    EXPECT_EQ(pushes.at(0).at(1).toMap().value("subject").toString(), copy.id);
}

TEST_F(ProjectsControllerTest, FileThatIsNotAZipShowsTheImportersMessage) {
    const QString notes = h.dir.file("notes.zip");
    testing::writeAll(notes, "site notes, not a zip");
    h.files->openAnswer = notes;
    h.importer = importZip;
    await(controller.startOpenZip());

    EXPECT_EQ(h.scope->messages()->text(), "Could not open: That file is not a zip.");
    EXPECT_TRUE(h.state->projects().empty());
    EXPECT_EQ(pushes.count(), 0);
}

TEST_F(ProjectsControllerTest, CardsFollowTheStateOnlyWhileShown) {
    EXPECT_EQ(controller.projects()->count(), 0);
    h.add(exampleProject());
    EXPECT_EQ(controller.projects()->count(), 1);

    controller.setShown(false);
    h.add(exampleProject());
    EXPECT_EQ(controller.projects()->count(), 1);
    controller.setShown(true);
    EXPECT_EQ(controller.projects()->count(), 2);
}

TEST_F(ProjectsControllerTest, OpeningACardOpensItsProject) {
    Project& project = h.add(exampleProject());
    controller.openProject(project.id);
    controller.openProject("no-such-id");
    EXPECT_EQ(pushedTitles(pushes), QStringList({project.titleOrUntitled()}));
}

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
    TestsController controller{h.scope.get()};
    QSignalSpy pushes{h.scope->navigator(), &Navigator::pushRequested};
};

TEST_F(TestsControllerTest, ListsEveryTemplateInTheStatesOrder) {
    QStringList expected;
    for (const TestTemplate* t : h.state->templateList()) expected.append(t->id);
    QStringList shown;
    for (const TemplateRow& row : controller.templates()->rows()) shown.append(row.templateId);
    EXPECT_EQ(shown, expected);
    EXPECT_TRUE(controller.templates()->rows().front().builtIn);
}

TEST_F(TestsControllerTest, SavedTemplateShowsAtOnce) {
    TestTemplate mine;
    mine.id = "custom_ab12cd34";
    mine.name = "Anchor pull-out";
    await(h.state->saveTemplate(mine));

    const auto& rows = controller.templates()->rows();
    const auto it = std::find_if(rows.begin(), rows.end(), [](const TemplateRow& r) {
        return r.templateId == "custom_ab12cd34";
    });
    ASSERT_NE(it, rows.end());
    EXPECT_FALSE(it->builtIn);
    EXPECT_TRUE(it->subtitle.endsWith(" · your test"));
}

TEST_F(TestsControllerTest, RowsAndTheFloatingButtonOpenTheBuilder) {
    controller.openTemplate("cracking");
    controller.buildNew();
    EXPECT_EQ(pushedTitles(pushes), QStringList({"Check for cracking", "Build a new test"}));
}

}  // namespace
}  // namespace kestrova
