// The project screen's controller: the title and job details, the area and structure actions
// with their dialogs, site plans, deleting the project, what an approved job switches off, starting
// the next inspection, the inspection a job follows and a conflict copy's banner.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDate>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include "app_state/document_copies.h"
#include "app_state/next_visit.h"
#include "demo/demo.h"
#include "fakes.h"
#include "main/navigator.h"
#include "models/futures.h"
#include "screens/project_screen/project_screen.h"
#include "widgets/add_structures.h"
#include "widgets/date_picker_model.h"

namespace kestrova {
namespace {

using testing::Harness;

class ProjectScreenTest : public ::testing::Test {
  protected:
    // The harness takes ownership of the job and project_ points at its copy, so changes made here
    // are the ones the screen sees; settling lets the first rows be built.
    ProjectScreen& show(Project project) {
        project_ = &h.add(std::move(project));
        screen_ = &h.show(std::make_unique<ProjectScreen>(*h.scope, *project_));
        h.settle();
        // Only the screens this one opens.
        h.opened.clear();
        return *screen_;
    }
    // Settles the screen's actions and its refresh.
    void settle() {
        // The screen's own work goes first, since a finished action can start the refresh that the
        // second settle waits for.
        h.settle(*screen_);
        h.settle();
    }
    const ProjectRow* row(const QString& key) {
        // Reads after settling so the rows reflect every action so far; null when no row has the
        // key.
        settle();
        for (const ProjectRow& r : screen_->rows()->rows())
            if (r.key == key) return &r;
        return nullptr;
    }
    int rowsOfKind(const QString& kind) {
        settle();
        int n = 0;
        // Adds one for each row of the kind, the bool converting to 0 or 1.
        for (const ProjectRow& r : screen_->rows()->rows()) n += r.kind == kind;
        return n;
    }
    Project stored() {
        // Reads back the project's document file and parses it, so checks see what reached disk.
        settle();
        QFile file(h.store->docPath("project_" + project_->id));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return projectFromDocument(file.readAll().toStdString());
    }
    static Project locked(Project project) {
        // Approved is the status that locks a job in these tests.
        project.status = ProjectStatus::approved;
        return project;
    }

    Harness h;
    Project* project_ = nullptr;
    ProjectScreen* screen_ = nullptr;
};

TEST_F(ProjectScreenTest, NewProjectIsTitledNewProjectAndOpensItsDetails) {
    Project blank;
    blank.areas.append(Area{}).name = "Area 1";
    ProjectScreen& screen = show(std::move(blank));
    // A job without a name or job number is titled "New project" and opens with its details
    // section expanded.
    EXPECT_EQ(screen.title(), "New project");
    EXPECT_TRUE(screen.jobOpen());
    EXPECT_EQ(screen.jobButtonText(), "Done");
    EXPECT_EQ(screen.visitDateText(), "Not set");

    QSignalSpy titles(&screen, &ProjectScreen::titleChanged);
    // Field 0 is the name and field 1 the job number; the title joins them with a middle dot, and
    // each change emits titleChanged once, two in all.
    screen.setField(0, "Tank farm ");
    settle();
    EXPECT_EQ(screen.title(), "Tank farm ");
    screen.setField(1, "J-7");
    settle();
    EXPECT_EQ(screen.title(), "J-7 · Tank farm ");
    EXPECT_EQ(titles.count(), 2);
    // Stored as typed, not trimmed; "Done" only closes the section.
    EXPECT_EQ(stored().name, "Tank farm ");
    screen.toggleJob();
    EXPECT_FALSE(screen.jobOpen());
    EXPECT_EQ(screen.jobButtonText(), "Edit");
}

TEST_F(ProjectScreenTest, NamedProjectOpensClosedWithItsSummary) {
    Project example = exampleProject();
    example.visitDate = DateTime::fromFields(2025, 1, 5, 9, 30);
    ProjectScreen& screen = show(std::move(example));
    EXPECT_EQ(screen.title(), "EX-001 · Pipe rack pedestals (example)");
    EXPECT_FALSE(screen.jobOpen());
    // The closed section's subtitle joins client, site and visit date; the date is shown as
    // weekday, month and day.
    EXPECT_EQ(screen.jobSubtitle(),
              "Example Energy Pty Ltd · 1 Example Road, Altona VIC · Sun, Jan 5");
    EXPECT_EQ(screen.visitDateText(), "Sun, Jan 5");
    // A first visit follows none and copies none.
    EXPECT_EQ(screen.followsText(), "");
    EXPECT_EQ(screen.copyBannerText(), "");
    screen.toggleJob();
    // Opening the section clears the subtitle.
    EXPECT_EQ(screen.jobSubtitle(), "");

    // Only a job number: the name is left out of the title.
    screen.setField(0, "");
    settle();
    EXPECT_EQ(screen.title(), "EX-001");
}

TEST_F(ProjectScreenTest, EveryJobFieldIsStoredInItsPlace) {
    ProjectScreen& screen = show(Project{});
    const QVariantList fields = screen.jobFieldMaps();
    QStringList labels;
    for (const QVariant& f : fields) labels.append(f.toMap().value("label").toString());
    EXPECT_EQ(labels, QStringList({"Project name", "Job number", "Client", "Site address",
                                   "Engineer", "Inspection date", "Weather",
                                   "Equipment (serials, calibration dates)", "Site notes"}));
    // Field 5 is the date field and is set through the picker; the multi-line fields ask for four
    // lines, the weather field one line.
    EXPECT_EQ(fields[5].toMap().value("date"), true);
    EXPECT_EQ(fields[7].toMap().value("lines"), 4);
    EXPECT_EQ(fields[8].toMap().value("lines"), 4);
    EXPECT_EQ(fields[6].toMap().value("lines"), 1);

    // Every field gets text v plus its index, and an index past the end is ignored; the stored
    // values skip v5 because text given to the date field sets no visit date.
    for (int i = 0; i < fields.size(); ++i) screen.setField(i, "v" + QString::number(i));
    screen.setField(42, "nowhere");
    const Project onDisk = stored();
    EXPECT_EQ(QStringList({onDisk.name, onDisk.jobNumber, onDisk.client, onDisk.site,
                           onDisk.engineer, onDisk.weather, onDisk.equipment, onDisk.notes}),
              QStringList({"v0", "v1", "v2", "v3", "v4", "v6", "v7", "v8"}));
    EXPECT_FALSE(onDisk.visitDate);
    EXPECT_EQ(screen.fieldText(3), "v3");
}

TEST_F(ProjectScreenTest, BurstOfKeysLeavesTheLastTextOnDisk) {
    ProjectScreen& screen = show(exampleProject());
    // With writes held, every keystroke's save is queued; after release the stored name must be
    // the full text, so no earlier save may land last.
    h.io->holdWrites();
    QString typed;
    for (const QChar c : QStringLiteral("North pipe rack, stage 2")) {
        typed += c;
        screen.setField(0, typed);
    }
    h.io->releaseWrites();
    EXPECT_EQ(stored().name, "North pipe rack, stage 2");
    EXPECT_EQ(screen.title(), "EX-001 · North pipe rack, stage 2");
}

TEST_F(ProjectScreenTest, DatePickerRunsFrom2000To2100AndStoresTheChosenDay) {
    Project job = exampleProject();
    job.visitDate = DateTime::fromFields(2025, 1, 5, 9, 30);
    ProjectScreen& screen = show(std::move(job));
    // The picker is the dialog's model: it opens on the stored date within 2000 to 2100, is moved
    // three days forward from Sun, Jan 5 to Wed, Jan 8, and accepted with true.
    h.dialogs->answerWith([](DialogRequest& request) {
        auto* picker = qobject_cast<DatePickerModel*>(request.model.get());
        EXPECT_EQ(picker->selected(), QDate(2025, 1, 5));
        EXPECT_EQ(picker->first(), QDate(2000, 1, 1));
        EXPECT_EQ(picker->last(), QDate(2100, 1, 1));
        picker->moveSelection(3);
        return QVariant(true);
    });
    screen.pickVisitDate();
    settle();
    EXPECT_EQ(screen.visitDateText(), "Wed, Jan 8");
    ASSERT_TRUE(stored().visitDate);
    EXPECT_EQ(stored().visitDate->day(), 8);

    // Cancelled: nothing changes.
    screen.pickVisitDate();
    settle();
    EXPECT_EQ(screen.visitDateText(), "Wed, Jan 8");
}

TEST_F(ProjectScreenTest, DatePickerStartsOnTodayWithoutADate) {
    ProjectScreen& screen = show(Project{});
    QDate offered;
    h.dialogs->answerWith([&offered](DialogRequest& request) {
        // Records the day the picker opens on; an empty answer counts as cancelling, so no date is
        // stored.
        offered = qobject_cast<DatePickerModel*>(request.model.get())->selected();
        return QVariant();
    });
    const QDate before = QDate::currentDate();
    screen.pickVisitDate();
    settle();
    // The day it was read on, before or after the clock passed midnight.
    EXPECT_TRUE(offered == before || offered == QDate::currentDate())
        << offered.toString().toStdString();
    EXPECT_FALSE(project_->visitDate);
}

TEST_F(ProjectScreenTest, AddAreaSuggestsTheNextNumberAndTrimsTheName) {
    ProjectScreen& screen = show(exampleProject());
    // The example has two areas, so the suggested name is Area 3; the answer's spaces are trimmed
    // before the area is stored.
    h.dialogs->answer("  Tank farm ");
    screen.addArea();
    settle();
    ASSERT_EQ(h.dialogs->asked.size(), 1u);
    EXPECT_EQ(h.dialogs->lastProperty("title"), "New area");
    EXPECT_EQ(h.dialogs->lastProperty("initial"), "Area 3");
    EXPECT_EQ(h.dialogs->lastProperty("label"), "e.g. Pipe rack 1, Tank farm, Level 2");
    ASSERT_EQ(stored().areas.size(), 3u);
    EXPECT_EQ(stored().areas[2].name, "Tank farm");
    EXPECT_TRUE(stored().areas[2].structures.empty());
    EXPECT_TRUE(row("area:" + project_->areas[2].id));

    // Blank or cancelled: nothing happens.
    h.dialogs->answer("   ");
    screen.addArea();
    // The second call has no answer queued and counts as cancelled; neither call adds an area or
    // shows a message.
    screen.addArea();
    settle();
    EXPECT_EQ(project_->areas.size(), 3u);
    EXPECT_EQ(h.scope->messages()->text(), "");
}

TEST_F(ProjectScreenTest, RenameAreaAsksWithoutALabelAndIgnoresABlankName) {
    ProjectScreen& screen = show(exampleProject());
    const QString id = project_->areas[0].id;
    // The rename dialog offers the current name, has no label and trims the answer.
    h.dialogs->answer(" Rack A ");
    screen.renameArea(id);
    settle();
    EXPECT_EQ(h.dialogs->lastProperty("title"), "Rename area");
    EXPECT_EQ(h.dialogs->lastProperty("initial"), "Pipe rack 1");
    EXPECT_EQ(h.dialogs->lastProperty("label"), "");
    EXPECT_EQ(stored().areas[0].name, "Rack A");
    EXPECT_EQ(row("area:" + id)->title, "Rack A");

    h.dialogs->answer(" ");
    // A name of only spaces leaves the area as renamed before.
    screen.renameArea(id);
    settle();
    EXPECT_EQ(project_->areas[0].name, "Rack A");
}

class DeleteAreaTest : public ProjectScreenTest {
  protected:
    // The example job with a photo file under each structure of its first area.
    void SetUp() override {
        // Two structures sit in the first area, so two photo files are made and their paths kept
        // for the checks.
        Project job = exampleProject();
        show(std::move(job));
        for (Structure& s : project_->areas[0].structures) {
            Photo* photo = await(h.state->addPhoto(*project_, s, QByteArray("jpeg bytes")));
            files.append(h.store->photoPath(*photo->fileId));
        }
        settle();
        for (const QString& file : files) ASSERT_TRUE(QFile::exists(file));
    }
    QStringList files;
};

TEST_F(DeleteAreaTest, ConfirmedDeletesThePhotoFilesThenTheArea) {
    const QString id = project_->areas[0].id;
    h.dialogs->answer(true);
    screen_->deleteArea(id);
    settle();
    EXPECT_EQ(h.dialogs->lastProperty("title"), "Delete Pipe rack 1?");
    EXPECT_EQ(h.dialogs->lastProperty("message"),
              "This removes the area and all its structures, tests and photos.");
    EXPECT_EQ(h.dialogs->lastProperty("ok"), "Delete");
    // Every photo file of the area is gone from disk as well as the area itself.
    for (const QString& file : files) EXPECT_FALSE(QFile::exists(file)) << file.toStdString();
    ASSERT_EQ(stored().areas.size(), 1u);
    EXPECT_EQ(stored().areas[0].name, "Line 12 supports");
    EXPECT_FALSE(row("area:" + id));
}

TEST_F(DeleteAreaTest, AreaStaysWhenAPhotoFileCannotBeDeleted) {
    const QString id = project_->areas[0].id;
    // The next file removal fails with a permission error; the area stays in the job and the
    // screen's message reports the failure.
    h.io->failNext(testing::FaultyFileLayer::Call::removeFile, EACCES);
    h.dialogs->answer(true);
    screen_->deleteArea(id);
    settle();
    EXPECT_EQ(project_->areas.size(), 2u);
    EXPECT_TRUE(h.scope->messages()->text().startsWith("Could not delete the area: "))
        << h.scope->messages()->text().toStdString();
}

TEST_F(DeleteAreaTest, CancelledChangesNothing) {
    // With no answer queued the confirmation counts as cancelled, so the area and its photo files
    // stay.
    screen_->deleteArea(project_->areas[0].id);
    settle();
    EXPECT_EQ(h.dialogs->asked.size(), 1u);
    EXPECT_EQ(stored().areas.size(), 2u);
    for (const QString& file : files) EXPECT_TRUE(QFile::exists(file));
}

TEST_F(ProjectScreenTest, NumberedRunStaysOnTheScreen) {
    ProjectScreen& screen = show(exampleProject());
    Area& rack = project_->areas[0];
    h.dialogs->answerWith([](DialogRequest& request) {
        auto* fields = qobject_cast<AddStructuresModel*>(request.model.get());
        // The area holds two structures: numbering starts at 3.
        EXPECT_EQ(fields->name(), "P3");
        fields->setRunMode(true);
        // In run mode the names go from P3 up to the To number, 5, so three structures are added,
        // each of the type at index 2.
        fields->setTo("5");
        fields->setTypeIndex(2);
        return QVariant(true);
    });
    screen.addStructures(rack.id);
    settle();
    ASSERT_EQ(rack.structures.size(), 5u);
    QStringList names;
    for (const Structure& s : rack.structures) names.append(s.name);
    EXPECT_EQ(names, QStringList({"P1", "P2", "P3", "P4", "P5"}));
    EXPECT_EQ(rack.structures[4].type, "Pipe support");
    // Each new structure starts with the job's default plan.
    EXPECT_EQ(rack.structures[4].plan.size(), std::size_t(project_->plan.size()));
    // Adding several structures stays on this screen; no structure screen is opened.
    EXPECT_TRUE(h.opened.empty());
    EXPECT_EQ(stored().areas[0].structures.size(), 5u);
    EXPECT_TRUE(row("structure:" + rack.structures[4].id));
}

TEST_F(ProjectScreenTest, OneStructureOpensItsScreen) {
    ProjectScreen& screen = show(exampleProject());
    h.dialogs->answerWith([](DialogRequest& request) {
        // A single structure added by name opens that structure's screen, titled with its name.
        qobject_cast<AddStructuresModel*>(request.model.get())->setName("Beam B2");
        return QVariant(true);
    });
    screen.addStructures(project_->areas[1].id);
    settle();
    ASSERT_EQ(project_->areas[1].structures.size(), 2u);
    EXPECT_EQ(h.openedTitles(), QStringList({"Beam B2"}));

    // Cancelled: nothing is added.
    screen.addStructures(project_->areas[1].id);
    settle();
    EXPECT_EQ(project_->areas[1].structures.size(), 2u);
}

TEST_F(ProjectScreenTest, RowsOpenTheirScreens) {
    ProjectScreen& screen = show(exampleProject());
    screen.openStructure(project_->areas[1].structures[0].id);
    // Each opened screen is closed before the next is opened, so all three pushes are recorded
    // from this screen.
    h.scope->navigator()->back(h.scope->navigator()->top());
    h.settle();
    screen.openPlan();
    h.scope->navigator()->back(h.scope->navigator()->top());
    h.settle();
    screen.openSummary();
    ASSERT_EQ(h.opened.size(), 3u);
    EXPECT_EQ(h.openedTitles().mid(0, 2), QStringList({"PS-04", "Test plan"}));
    EXPECT_EQ(h.opened[2].page, "SummaryScreen.qml");
}

TEST_F(ProjectScreenTest, SitePlanAskedForANameAndRemovedWithItsPins) {
    ProjectScreen& screen = show(exampleProject());
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    picture.save(&png, "PNG");
    // A 20 by 10 PNG put on the harness clipboard is what pasting a site plan reads.
    h.clipboard->picture = png.data();

    // The name dialog dismissed: nothing is stored and the screen is free again.
    screen.pasteSitePlan();
    // No answer is queued, so the name dialog is dismissed; it still suggested "Site plan 1", and
    // sitePlanWork is empty again once the paste is given up.
    settle();
    EXPECT_EQ(h.dialogs->lastProperty("initial"), "Site plan 1");
    EXPECT_TRUE(project_->sitePlans.empty());
    EXPECT_EQ(screen.sitePlanWork(), "");

    // A blank name keeps the one suggested.
    h.dialogs->answer("  ");
    screen.pasteSitePlan();
    settle();
    ASSERT_EQ(stored().sitePlans.size(), 1u);
    SitePlan& plan = project_->sitePlans[0];
    EXPECT_EQ(plan.name, "Site plan 1");
    // The picture's bytes are stored unchanged under the plan's file id.
    EXPECT_EQ(await(h.store->readPhoto(plan.fileId)).value_or(QByteArray()), png.data());

    // Each of the three structures gets a pin, so the confirmation counts three pins.
    for (Structure* s : project_->structures())
        await(h.state->placePin(*project_, plan, s->id, 0.5, 0.5));
    // Refusing the confirmation keeps the site plan; accepting removes it but leaves every
    // structure.
    h.dialogs->answer(false);
    screen.removeSitePlan(plan.id);
    settle();
    EXPECT_EQ(h.dialogs->lastProperty("title"), "Remove Site plan 1?");
    EXPECT_EQ(h.dialogs->lastProperty("message"),
              "This removes the drawing and its 3 pins. The structures and their tests stay.");
    EXPECT_EQ(stored().sitePlans.size(), 1u);
    h.dialogs->answer(true);
    screen.removeSitePlan(plan.id);
    settle();
    EXPECT_TRUE(stored().sitePlans.empty());
    EXPECT_EQ(project_->structures().size(), 3u);
}

TEST_F(ProjectScreenTest, DeleteProjectRemovesItAndCloses) {
    ProjectScreen& screen = show(exampleProject());
    const QString doc = h.store->docPath("project_" + project_->id);
    screen.deleteProject();  // cancelled
    settle();
    EXPECT_EQ(h.state->projects().size(), 1u);
    EXPECT_EQ(h.dialogs->lastProperty("title"), "Delete project?");
    EXPECT_EQ(h.dialogs->lastProperty("message"),
              "This removes the project and all its photos from this device. Export a zip "
              "first if you want a copy.");

    // Counts the navigator's pop requests to see the screen close itself after the deletion.
    QSignalSpy pops(h.scope->navigator(), &Navigator::popRequested);
    h.dialogs->answer(true);
    screen.deleteProject();
    // The screen closes once the project is gone.
    await(h.pushed.back());
    // Exactly one pop, no project left in the state and the document file gone from disk.
    EXPECT_EQ(pops.count(), 1);
    EXPECT_TRUE(h.state->projects().empty());
    EXPECT_FALSE(QFile::exists(doc));
}

TEST_F(ProjectScreenTest, ApprovedJobShowsAllAndChangesNothing) {
    ProjectScreen& screen = show(locked(exampleProject()));
    EXPECT_FALSE(screen.editable());
    // On an approved job the details button reads Show instead of Edit, while an open section
    // still closes with Done.
    EXPECT_TRUE(screen.bannerText().startsWith("Report version 1 approved"));
    EXPECT_EQ(screen.jobButtonText(), "Show");
    screen.toggleJob();
    EXPECT_EQ(screen.jobButtonText(), "Done");

    const QString name = project_->name;
    // None of these edits may ask a dialog or change the job, and the rows lose their add and edit
    // buttons.
    screen.setField(0, "changed");
    screen.pickVisitDate();
    screen.addArea();
    screen.renameArea(project_->areas[0].id);
    screen.deleteArea(project_->areas[0].id);
    screen.addStructures(project_->areas[0].id);
    settle();
    EXPECT_TRUE(h.dialogs->asked.empty());
    EXPECT_EQ(project_->name, name);
    EXPECT_EQ(rowsOfKind("addStructures"), 0);
    EXPECT_EQ(row("plan")->buttonText, "View");

    // Looking stays possible.
    screen.openStructure(project_->areas[0].structures[0].id);
    EXPECT_EQ(h.openedTitles(), QStringList({"P1"}));
}

TEST_F(ProjectScreenTest, AKeyInTheJobDetailsRefreshesTheTitleAndNotTheRows) {
    ProjectScreen& screen = show(exampleProject());
    Structure& ps04 = project_->areas[1].structures[0];
    const QString shownTitle = row("structure:" + ps04.id)->title;
    // Changed in place and not yet saved: only a whole refresh would show it.
    ps04.name = "PS-09";
    // A job detail change refreshes the title and saves the details but leaves the structure rows
    // as they were.
    screen.setField(1, "J-7");
    settle();
    EXPECT_TRUE(screen.title().startsWith("J-7"));
    EXPECT_EQ(row("structure:" + ps04.id)->title, shownTitle);
    EXPECT_EQ(stored().jobNumber, "J-7");

    // Saving the whole project triggers the full refresh that shows the rename.
    AppState::unawaited(h.state->saveProject(*project_));
    EXPECT_EQ(row("structure:" + ps04.id)->title, "PS-09");
}

TEST_F(ProjectScreenTest, RefreshesForChangesMadeElsewhere) {
    ProjectScreen& screen = show(exampleProject());
    Structure& ps04 = project_->areas[1].structures[0];
    ps04.name = "PS-05";
    // A save from outside the screen rebuilds its rows.
    AppState::unawaited(h.state->saveProject(*project_));
    EXPECT_EQ(row("structure:" + ps04.id)->title, "PS-05");
    // A flag tag once counted is counted again when the job changes.
    Structure& p2 = project_->areas[0].structures[1];
    EXPECT_EQ(screen.structureFlagText(p2.id), "");
    // flagsRevision goes up when flag tags are recounted, so views reading structureFlagText know
    // to read again; a cracking record of width 0.6 gives P2 one flag.
    const int revision = screen.flagsRevision();
    TestRecord& crack = p2.records.append(TestRecord{});
    crack.templateId = "cracking";
    crack.values()["width"] = 0.6;
    AppState::unawaited(h.state->saveProject(*project_));
    settle();
    EXPECT_GT(screen.flagsRevision(), revision);
    EXPECT_EQ(screen.structureFlagText(p2.id), "1 flag");
    // Another project's changes do not concern this screen.
    const int before = screen.refreshCount();
    Project& other = h.add(exampleProject());
    AppState::unawaited(h.state->saveProject(other));
    settle();
    EXPECT_EQ(screen.refreshCount(), before);
}

// Draft and approved alike: a job approved last year is the one a visit follows.
class NextInspectionTest : public ProjectScreenTest, public ::testing::WithParamInterface<bool> {
  protected:
    // The earlier job's visit date is set so the new job can name it; the test parameter picks an
    // approved or a draft earlier job.
    Project earlierJob() {
        Project job = exampleProject();
        job.visitDate = DateTime::fromFields(2026, 3, 14, 9, 30);
        return GetParam() ? locked(std::move(job)) : job;
    }
    // Null when the top screen is not a project screen.
    ProjectScreen* top() { return qobject_cast<ProjectScreen*>(h.scope->navigator()->top()); }
};

TEST_P(NextInspectionTest, StartsALinkedJobAndShowsItInThisScreensPlaceOnceSaved) {
    // A QPointer becomes null once the screen is destroyed, which is how the test sees it
    // replaced.
    const QPointer<ProjectScreen> screen = &show(earlierJob());
    const QString earlierId = project_->id;
    const int depth = h.scope->navigator()->depth();

    // Writes are held so the moment between adding the new job and saving it can be checked.
    h.io->holdWrites();
    screen->startNextInspection();
    QCoreApplication::processEvents();
    // Added at once, shown only once it is on disk.
    ASSERT_EQ(h.state->projects().size(), 2u);
    EXPECT_EQ(top(), screen);
    EXPECT_TRUE(h.opened.empty());
    h.io->releaseWrites();
    // Releasing the writes lets the save finish; the test then waits for the old screen to be
    // destroyed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen; }));

    // The new job is first in the state's list, linked to the earlier one by id, and starts as a
    // draft.
    Project& next = h.state->projects()[0];
    EXPECT_TRUE(QFile::exists(h.store->docPath("project_" + next.id)));
    EXPECT_EQ(next.previousProjectId, earlierId);
    EXPECT_EQ(next.status, ProjectStatus::draft);
    ProjectScreen* shown = top();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(&shown->project(), &next);
    // The new screen takes this one's place, so the stack depth is unchanged; its title matches
    // because the new job carries the earlier job's name and job number.
    EXPECT_EQ(h.scope->navigator()->depth(), depth);
    EXPECT_EQ(h.openedTitles(), QStringList{"EX-001 · Pipe rack pedestals (example)"});
    h.settle();
    EXPECT_EQ(shown->followsText(), "Follows the inspection of Mar 14, 2026");
    // The new job is editable even when the one it follows is approved.
    EXPECT_TRUE(shown->editable());
    // The earlier job is as it was.
    EXPECT_EQ(h.state->projectById(earlierId)->status,
              GetParam() ? ProjectStatus::approved : ProjectStatus::draft);
}

TEST_P(NextInspectionTest, AFailedSaveIsTheScreensMessageAndTheScreenStays) {
    ProjectScreen& screen = show(earlierJob());
    // Makes a write to a project document fail with a full-disk error, so saving the new job
    // fails.
    h.io->failNext(testing::FaultyFileLayer::Call::writeFile, ENOSPC, 1, -1, "project_");
    screen.startNextInspection();
    settle();
    // The failure becomes the screen's message, the screen stays on top and no screen is opened.
    EXPECT_TRUE(h.scope->messages()->text().startsWith("Could not start the next inspection: "))
        << h.scope->messages()->text().toStdString();
    EXPECT_EQ(top(), &screen);
    EXPECT_TRUE(h.opened.empty());
}

// The bool parameter names the two runs Approved and Draft.
INSTANTIATE_TEST_SUITE_P(DraftAndApproved, NextInspectionTest, ::testing::Bool(),
                         [](const auto& param) { return param.param ? "Approved" : "Draft"; });

TEST_F(ProjectScreenTest, SaysWhichInspectionTheJobFollowsAsThatJobChanges) {
    Project first = exampleProject();
    first.visitDate = DateTime::fromFields(2026, 3, 14, 9, 30);
    Project& earlier = h.add(std::move(first));
    // nextVisitOf builds the job that follows earlier, so this screen shows a job linked to one
    // already in the state.
    ProjectScreen& screen = show(nextVisitOf(earlier));
    EXPECT_EQ(screen.followsText(), "Follows the inspection of Mar 14, 2026");

    QSignalSpy links(&screen, &ProjectScreen::linksChanged);
    // The follows text tracks the earlier job: a new date shows the new day, no date gives a
    // generic line, and a deleted job its own line; each change emits linksChanged once, three in
    // all.
    earlier.visitDate = DateTime::fromFields(2026, 3, 15);
    AppState::unawaited(h.state->saveJobDetails(earlier));
    settle();
    EXPECT_EQ(screen.followsText(), "Follows the inspection of Mar 15, 2026");
    earlier.visitDate.reset();
    AppState::unawaited(h.state->saveJobDetails(earlier));
    settle();
    EXPECT_EQ(screen.followsText(), "Follows the earlier inspection");
    await(h.state->deleteProject(earlier));
    settle();
    EXPECT_EQ(screen.followsText(), "Follows an earlier inspection that is not here");
    EXPECT_EQ(links.count(), 3);
}

TEST_F(ProjectScreenTest, AConflictCopyNamesTheJobItCopiesAndOpensTheComparison) {
    Project& original = h.add(exampleProject());
    Project copy = exampleProject();
    // conflictOf names the job this one copies.
    copy.name += kConflictCopySuffix;
    copy.conflictOf = original.id;
    ProjectScreen& screen = show(std::move(copy));
    // The banner names the copied job as job number, middle dot, name.
    EXPECT_EQ(screen.copyBannerText(),
              "A conflict copy of EX-001 · Pipe rack pedestals (example): the two were changed "
              "apart. Compare them to keep what is right in that job.");
    // Comparing opens the merge screen, which is closed again before the original changes.
    screen.compareAndMerge();
    ASSERT_EQ(h.opened.size(), 1u);
    EXPECT_EQ(h.opened[0].page, "MergeScreen.qml");
    h.scope->navigator()->back(h.scope->navigator()->top());
    h.settle();

    // The banner follows the job's name; once that job is gone there is nothing to merge with.
    original.name = "Tank farm";
    AppState::unawaited(h.state->saveJobDetails(original));
    settle();
    EXPECT_TRUE(screen.copyBannerText().startsWith("A conflict copy of EX-001 · Tank farm: "));
    await(h.state->deleteProject(original));
    settle();
    EXPECT_EQ(screen.copyBannerText(), "");
    // With the original deleted, comparing opens nothing more.
    screen.compareAndMerge();
    EXPECT_EQ(h.opened.size(), 1u);
}

}  // namespace
}  // namespace kestrova
