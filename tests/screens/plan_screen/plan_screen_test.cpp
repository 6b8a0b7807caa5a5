// The plan screen's controller: the three-state tick, ticking for all with structures that
// already have records, the chips of an open test, the locked job and "Build a new test".
#include <gtest/gtest.h>

#include <QFile>

#include "fakes.h"
#include "models/futures.h"
#include "screens/plan_screen/plan_screen.h"

namespace kestrova {
namespace {

using testing::Harness;

// A job of one area with structures P1..Pn, none planned.
Project jobWithStructures(int count, const QString& areaName = QStringLiteral("Area 1")) {
    // The returned job has one area holding count structures named P1, P2 and so on, each of type
    // Column with an empty plan, so every test's count line starts at "0 of count structures".
    Project project;
    project.name = "Plan job";
    // append returns a reference to the element it added, so the area and each structure are
    // filled in where they sit in the job.
    Area& area = project.areas.append(Area{});
    area.name = areaName;
    for (int i = 1; i <= count; ++i) {
        Structure& structure = area.structures.append(Structure{});
        structure.name = "P" + QString::number(i);
        structure.type = "Column";
    }
    return project;
}

class PlanScreenTest : public ::testing::Test {
  protected:
    // The harness takes the job and hands back the copy it keeps, so project_ and the screen look
    // at the same object; settling lets the screen build its first rows before a test reads them.
    PlanScreen& show(Project project) {
        project_ = &h.add(std::move(project));
        screen_ = &h.show(std::make_unique<PlanScreen>(*h.scope, *project_));
        h.settle();
        return *screen_;
    }
    Structure& structure(int index) { return *project_->structures()[std::size_t(index)]; }
    // Settles first so the rows reflect the last tap or state change; a null result means no row
    // has that key, which the ASSERT_TRUE checks rely on.
    const PlanRow* row(const QString& key) {
        h.settle();
        for (const PlanRow& r : screen_->tests()->rows())
            if (r.key == key) return &r;
        return nullptr;
    }
    // The project as its document on disk holds it.
    Project stored() {
        // The screen's pending writes are waited on first, then the project document is read back
        // and parsed, so checks see what was saved rather than the object in memory.
        h.settle(*screen_);
        QFile file(h.store->docPath("project_" + project_->id));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return projectFromDocument(file.readAll().toStdString());
    }
    // A record under a template means that test was started on the structure; the tests use it to
    // show that such an entry is kept when its test is unticked or its chip cleared.
    static void addRecord(Structure& s, const QString& templateId) {
        s.records.append(TestRecord{}).templateId = templateId;
    }

    Harness h;
    Project* project_ = nullptr;
    PlanScreen* screen_ = nullptr;
};

TEST_F(PlanScreenTest, SomeStructuresPlannedShowAMixedTickAndTickingPlansAll) {
    Project job = jobWithStructures(3);
    // Two of the three structures plan cracking, so its row shows a partial tick with the count 2
    // of 3 and can be opened.
    job.structures()[0]->plan.append(PlanEntry{"cracking", PlanDecision::todo, ""});
    job.structures()[2]->plan.append(PlanEntry{"cracking", PlanDecision::todo, ""});
    PlanScreen& screen = show(std::move(job));

    ASSERT_TRUE(row("cracking"));
    EXPECT_EQ(row("cracking")->tick, Qt::PartiallyChecked);
    EXPECT_EQ(row("cracking")->countLine, "2 of 3 structures");
    EXPECT_TRUE(row("cracking")->openable);
    // A test that no structure plans still gets a row, unticked at 0 of 3.
    EXPECT_EQ(row("safety")->tick, Qt::Unchecked);
    EXPECT_EQ(row("safety")->countLine, "0 of 3 structures");

    // Tapping a partial tick plans the test on every structure and adds it to the job's default
    // plan, as the disk checks below show.
    screen.tapTick("cracking");
    EXPECT_EQ(row("cracking")->tick, Qt::Checked);
    EXPECT_EQ(row("cracking")->countLine, "3 of 3 structures");
    const Project onDisk = stored();
    for (const Structure* s : onDisk.structures()) EXPECT_TRUE(s->entryFor("cracking"));
    EXPECT_EQ(onDisk.plan, QStringList({"cracking"}));

    // A ticked test is taken off every structure.
    screen.tapTick("cracking");
    EXPECT_EQ(row("cracking")->tick, Qt::Unchecked);
    EXPECT_TRUE(stored().plan.isEmpty());
}

TEST_F(PlanScreenTest, UntickingKeepsTheTestWhereItHasRecords) {
    Project job = jobWithStructures(3);
    job.plan = {"cracking"};
    for (Structure* s : job.structures())
        s->plan.append(PlanEntry{"cracking", PlanDecision::todo, ""});
    addRecord(*job.structures()[1], "cracking");
    show(std::move(job));
    EXPECT_EQ(row("cracking")->tick, Qt::Checked);

    // Unticking for all takes the entry off each structure without records: structure 1 has one
    // and keeps it, so the tick falls back to partial at 1 of 3 while the default plan loses the
    // test regardless.
    AppState::unawaited(h.state->planForAll(*project_, "cracking", false));
    EXPECT_FALSE(structure(0).entryFor("cracking"));
    EXPECT_TRUE(structure(1).entryFor("cracking"));
    EXPECT_FALSE(structure(2).entryFor("cracking"));
    EXPECT_FALSE(project_->plan.contains("cracking"));
    EXPECT_EQ(row("cracking")->tick, Qt::PartiallyChecked);
    EXPECT_EQ(row("cracking")->countLine, "1 of 3 structures");
    EXPECT_EQ(stored().structures()[1]->plan.size(), 1u);
}

TEST_F(PlanScreenTest, TickingForAllLeavesExistingEntriesAsTheyAre) {
    Project job = jobWithStructures(2);
    job.structures()[0]->plan.append(PlanEntry{"surface", PlanDecision::skipped, ""});
    job.structures()[1]->plan.append(
        PlanEntry{"surface", PlanDecision::leftWithReason, "No access"});
    show(std::move(job));
    // Ticking for all adds no entry where one exists, so the skipped decision and the
    // left-with-reason text survive.
    AppState::unawaited(h.state->planForAll(*project_, "surface", true));
    // Already in the default plan: added once.
    AppState::unawaited(h.state->planForAll(*project_, "surface", true));
    EXPECT_EQ(structure(0).entryFor("surface")->decision, PlanDecision::skipped);
    EXPECT_EQ(structure(1).entryFor("surface")->reason, "No access");
    EXPECT_EQ(structure(0).plan.size(), 1u);
    EXPECT_EQ(project_->plan, QStringList({"surface"}));
}

TEST_F(PlanScreenTest, JobWithoutStructuresTicksTheDefaultPlanOnly) {
    Project job;
    // An area with no structures: ticks can only follow the job's default plan, the count line is
    // empty and the row cannot be opened.
    job.areas.append(Area{}).name = "Empty area";
    job.plan = {"safety"};
    PlanScreen& screen = show(std::move(job));

    EXPECT_EQ(row("safety")->tick, Qt::Checked);
    EXPECT_EQ(row("cracking")->tick, Qt::Unchecked);
    EXPECT_FALSE(row("cracking")->openable);
    EXPECT_EQ(row("cracking")->countLine, "");
    screen.toggleOpen("cracking");
    EXPECT_FALSE(row("cracking")->open);

    // With no structures to plan, each tap just toggles the test in the default plan: cracking
    // goes in, safety comes out.
    screen.tapTick("cracking");
    screen.tapTick("safety");
    EXPECT_EQ(stored().plan, QStringList({"cracking"}));
    EXPECT_EQ(row("cracking")->tick, Qt::Checked);
    EXPECT_EQ(row("safety")->tick, Qt::Unchecked);
}

TEST_F(PlanScreenTest, OpenTestShowsAChipPerStructureAreaByArea) {
    Project job = jobWithStructures(2);
    // The job holds Area 1 with P1 and P2, Tank farm with an unnamed Wall, and an area with no
    // structures, three structures in all.
    Area& second = job.areas.append(Area{});
    second.name = "Tank farm";
    Structure& unnamed = second.structures.append(Structure{});
    unnamed.type = "Wall";
    job.areas.append(Area{}).name = "No structures";
    job.structures()[0]->plan.append(PlanEntry{"cracking", PlanDecision::todo, ""});
    addRecord(*job.structures()[0], "cracking");
    PlanScreen& screen = show(std::move(job));

    EXPECT_FALSE(row("cracking")->open);
    screen.toggleOpen("cracking");
    ASSERT_TRUE(row("cracking")->open);

    std::vector<QString> kinds;
    for (const PlanRow& r : screen.tests()->rows())
        if (r.templateId == "cracking") kinds.push_back(r.kind);
    // An open test is followed by one chips row per area that has structures; the empty area gets
    // none, hence two chips rows.
    EXPECT_EQ(kinds, (std::vector<QString>{"test", "chips", "chips"}));

    // Chip rows are keyed "chips:" plus the template id, a slash and the area id.
    const PlanRow* first = row("chips:cracking/" + project_->areas[0].id);
    const PlanRow* tank = row("chips:cracking/" + project_->areas[1].id);
    ASSERT_TRUE(first && tank);
    ASSERT_EQ(first->chips.size(), 2);
    const QVariantMap p1 = first->chips[0].toMap();
    const QVariantMap p2 = first->chips[1].toMap();
    EXPECT_EQ(p1.value("label"), "P1 (Area 1)");
    EXPECT_EQ(p1.value("selected"), true);
    // Started there: the chip cannot be cleared.
    EXPECT_EQ(p1.value("enabled"), false);
    EXPECT_EQ(p2.value("selected"), false);
    EXPECT_EQ(p2.value("enabled"), true);
    // A chip is labelled with the structure's name, or its type when it has none, followed by the
    // area name in brackets.
    EXPECT_EQ(tank->chips[0].toMap().value("label"), "Wall (Tank farm)");

    // Selecting P2's chip plans the test there, giving 2 of 3; clearing P1's chip is refused
    // because P1 has a record.
    screen.setChip("cracking", structure(1).id, true);
    EXPECT_EQ(row("cracking")->countLine, "2 of 3 structures");
    screen.setChip("cracking", structure(0).id, false);  // has records: stays
    EXPECT_TRUE(structure(0).entryFor("cracking"));
    EXPECT_TRUE(stored().structures()[1]->entryFor("cracking"));

    screen.toggleOpen("cracking");
    EXPECT_FALSE(row("chips:cracking/" + project_->areas[0].id));
}

TEST_F(PlanScreenTest, LockedJobDisablesEveryTickAndChip) {
    Project job = jobWithStructures(2);
    // An approved job is locked: the screen and every row report not editable and every chip
    // disabled, and the tap and chip calls below leave the plans empty.
    job.status = ProjectStatus::approved;
    PlanScreen& screen = show(std::move(job));
    EXPECT_FALSE(screen.editable());
    screen.toggleOpen("safety");
    for (const PlanRow& r : screen.tests()->rows()) {
        EXPECT_FALSE(r.editable) << r.key.toStdString();
        for (const QVariant& chip : r.chips) EXPECT_EQ(chip.toMap().value("enabled"), false);
    }
    screen.tapTick("safety");
    screen.setChip("safety", structure(0).id, true);
    EXPECT_TRUE(structure(0).plan.empty());
    EXPECT_TRUE(project_->plan.isEmpty());
}

class BuildNewTestTest : public PlanScreenTest {
  protected:
    // Closes the builder that the plan screen opened, with a test saved there or with nothing.
    void closeBuilder(bool saved) {
        // The builder must be on top of the navigator, above the plan screen; when saved, the
        // template is stored through the state first and its saved value is passed back as the
        // close result, while an empty result means leaving without saving.
        ScreenController* builder = h.scope->navigator()->top();
        ASSERT_NE(builder, screen_);
        QVariant result;
        if (saved) {
            TestTemplate tmpl;
            tmpl.id = "custom_ab12cd34";
            tmpl.name = "Core sample";
            result = QVariant::fromValue(await(h.state->saveTemplate(tmpl)));
        }
        h.scope->navigator()->close(builder, result);
        // Waits for the plan screen to handle the builder's result before the test checks rows or
        // disk.
        h.settle(*screen_);
    }
};

TEST_F(BuildNewTestTest, SavedTestIsTickedForAll) {
    PlanScreen& screen = show(jobWithStructures(2));
    screen.buildNewTest();
    EXPECT_EQ(h.openedTitles().last(), "Build a test");
    closeBuilder(true);
    // A test saved in the builder gets a row and is planned for all, on disk as well.
    ASSERT_TRUE(row("custom_ab12cd34"));
    EXPECT_EQ(row("custom_ab12cd34")->tick, Qt::Checked);
    EXPECT_TRUE(stored().plan.contains("custom_ab12cd34"));
}

TEST_F(BuildNewTestTest, LeftWithoutSavingChangesNothing) {
    PlanScreen& screen = show(jobWithStructures(2));
    screen.buildNewTest();
    // Leaving the builder without a result adds nothing to the default plan or to any structure.
    closeBuilder(false);
    EXPECT_TRUE(project_->plan.isEmpty());
    EXPECT_TRUE(structure(0).plan.empty());
}

TEST_F(BuildNewTestTest, LockedJobGetsTheTestButNotItsTick) {
    Project job = jobWithStructures(2);
    job.status = ProjectStatus::approved;
    PlanScreen& screen = show(std::move(job));
    screen.buildNewTest();
    // On a locked job the saved test still gets a row but is left unticked and out of the default
    // plan.
    closeBuilder(true);
    ASSERT_TRUE(row("custom_ab12cd34"));
    EXPECT_EQ(row("custom_ab12cd34")->tick, Qt::Unchecked);
    EXPECT_TRUE(project_->plan.isEmpty());
}

}  // namespace
}  // namespace kestrova
