// The structure screen's controller: its fields, the rows of its tests and what moves each
// along, the add-test sheet, deleting the structure and the locked job.
#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>
#include <functional>
#include <string>

#include "calc/results.h"
#include "main/plain_screen.h"
#include "screens/structure_screen/structure_fields.h"
#include "structure_fixture.h"

namespace kestrova {
namespace {

using testing::StructureFixture;

// Adds nothing to StructureFixture. Each test shows a structure of the example job and drives the
// screen controller directly.
class StructureScreenTest : public StructureFixture {};

TEST_F(StructureScreenTest, RowsShowStatusLinesAndTheMenusTheirDecisionsAllow) {
    StructureScreen& screen = show(structureNamed("P2"));
    struct Case {
        const char* test;
        PlanStatus status;
        const char* line;
        QStringList menu;
    };
    // The menu depends on each row's decision. A done or in-progress test offers no removal. A
    // test left with a reason offers "Back to to-do" in place of "Not done, give reason".
    const Case cases[] = {
        {"safety", PlanStatus::done, "Done · 1 entry", {"Not done, give reason", "Skip"}},
        {"photos",
         PlanStatus::notStarted,
         "Not started",
         {"Not done, give reason", "Skip", "Remove from this structure"}},
        {"geometry",
         PlanStatus::inProgress,
         "In progress · 1 entry",
         {"Not done, give reason", "Skip"}},
        {"scanner",
         PlanStatus::leftWithReason,
         "Not done: Scanner battery flat; return visit",
         {"Skip", "Back to to-do", "Remove from this structure"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.test);
        const StructurePlanRow* r = row(screen, c.test);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, int(c.status));
        EXPECT_EQ(r->statusLine, c.line);
        EXPECT_EQ(r->menu, c.menu);
        EXPECT_FALSE(r->showEntries);
    }
    // Rows follow the order of the structure's plan, not the order of the table above.
    QStringList order;
    for (const StructurePlanRow& r : screen.tests()->rows()) order.append(r.templateId);
    EXPECT_EQ(order,
              QStringList({"safety", "photos", "geometry", "cracking", "surface", "scanner"}));
    // The five counts add up to 6, one for each row of P2.
    EXPECT_EQ(screen.counts().counts, (PlanCounts{1, 1, 0, 1, 3}));
    EXPECT_EQ(screen.areaName(), "Pipe rack 1");
}

TEST_F(StructureScreenTest, UnnamedStructureIsTitledByItsTypeUntilNamed) {
    Structure& p2 = structureNamed("P2");
    // With the name cleared, the title falls back to the type. After setName and a settle, the
    // title follows the new name.
    p2.name.clear();
    StructureScreen& screen = show(p2);
    EXPECT_EQ(screen.title(), "Concrete pedestal");

    screen.setName("P2a");
    h.settle();
    EXPECT_EQ(screen.title(), "P2a");
    screen.setType("Pipe support");
    screen.setLocation("Grid B/3");
    screen.setNotes("Grout cracked\non the east side");
    // stored() waits for the store to be idle, so the type, location and notes set just before are
    // on disk without a settle. The structure is looked up by its new name.
    const Structure s = stored(structureNamed("P2a"));
    EXPECT_EQ(s.name, "P2a");
    EXPECT_EQ(s.type, "Pipe support");
    EXPECT_EQ(s.location, "Grid B/3");
    EXPECT_EQ(s.notes, "Grout cracked\non the east side");
}

TEST_F(StructureScreenTest, LeavingAsksForAReasonAndBackToTodoClearsIt) {
    StructureScreen& screen = show(structureNamed("P2"));
    // The answer carries spaces on both sides. The stored reason is trimmed to "no access".
    h.dialogs->answer("  no access  ");
    choose(screen, "cracking", "Not done, give reason");
    h.settle(screen);
    const DialogRequest& asked = h.dialogs->asked.back();
    // The dialog title is the test's name followed by " not done". The initial text is empty
    // because cracking had no reason yet.
    EXPECT_EQ(asked.properties["title"].toString(), "Check for cracking not done");
    EXPECT_EQ(asked.properties["label"].toString(), "Reason (e.g. no access, scanner not on site)");
    EXPECT_EQ(asked.properties["initial"].toString(), "");
    EXPECT_EQ(row(screen, "cracking")->statusLine, "Not done: no access");
    EXPECT_EQ(stored(structureNamed("P2")).entryFor("cracking")->reason, "no access");

    choose(screen, "cracking", "Back to to-do");
    h.settle(screen);
    const Structure saved = stored(structureNamed("P2"));
    const PlanEntry* entry = saved.entryFor("cracking");
    EXPECT_EQ(entry->decision, PlanDecision::todo);
    EXPECT_EQ(entry->reason, "");
    EXPECT_EQ(row(screen, "cracking")->statusLine, "Not started");

    // A blank answer and a dismissed dialog change nothing.
    h.dialogs->answer("   ");
    choose(screen, "cracking", "Not done, give reason");
    choose(screen, "cracking", "Not done, give reason");
    h.settle(screen);
    EXPECT_EQ(row(screen, "cracking")->status, int(PlanStatus::notStarted));
}

TEST_F(StructureScreenTest, LeavingAgainStartsFromThePresentReason) {
    StructureScreen& screen = show(structureNamed("P2"));
    h.dialogs->answer("Scanner battery flat; back Tuesday");
    // leave() takes the test id and a name. The dialog opens with the present reason as its
    // initial text, and the answer replaces that reason.
    screen.leave("scanner", "Concrete scanner");
    h.settle(screen);
    EXPECT_EQ(h.dialogs->asked.back().properties["initial"].toString(),
              "Scanner battery flat; return visit");
    EXPECT_EQ(row(screen, "scanner")->statusLine, "Not done: Scanner battery flat; back Tuesday");
}

TEST_F(StructureScreenTest, SkipAndRemoveChangeThePlan) {
    Structure& p2 = structureNamed("P2");
    StructureScreen& screen = show(p2);
    // Skip and remove are both made before a single settle. The removed test loses its row and its
    // plan entry, and the skipped one keeps its row, marked as skipped.
    choose(screen, "surface", "Skip");
    choose(screen, "photos", "Remove from this structure");
    h.settle(screen);
    EXPECT_EQ(row(screen, "surface")->statusLine, "Skipped");
    EXPECT_TRUE(row(screen, "surface")->skipped);
    EXPECT_FALSE(row(screen, "photos"));
    const Structure saved = stored(p2);
    EXPECT_EQ(saved.entryFor("surface")->decision, PlanDecision::skipped);
    EXPECT_FALSE(saved.entryFor("photos"));

    // A reason written straight onto a skipped entry reaches the row only after the project is
    // saved. It is then shown after "Skipped: ".
    p2.entryFor("surface")->reason = "Painted over";
    AppState::unawaited(h.state->saveProject(project));
    h.settle();
    EXPECT_EQ(row(screen, "surface")->statusLine, "Skipped: Painted over");
}

TEST_F(StructureScreenTest, TappingARowOpensItsOnlyEntryOrStartsTheFirst) {
    struct Case {
        const char* name;
        const char* test;
        std::function<void(StructureScreen&, Structure&)> before;
        const char* label;
        const char* opened;
    };
    const Case cases[] = {
        {"a test not started", "photos", [](StructureScreen&, Structure&) {}, "", "P2 · Photo set"},
        {"a skipped test without entries, which goes back to to-do", "cracking",
         [](StructureScreen& screen, Structure&) { choose(screen, "cracking", "Skip"); }, "Crack 1",
         "P2 · Check for cracking · Crack 1"},
        {"a test with one entry", "geometry",
         [](StructureScreen&, Structure& p2) {
             p2.recordsFor("geometry")[0]->label = "North face";
         },
         "North face", "P2 · Geometry and alignment · North face"},
    };
    Structure& p2 = structureNamed("P2");
    StructureScreen& screen = show(p2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.before(screen, p2);
        h.settle(screen);
        ASSERT_TRUE(row(screen, c.test)->tappable);

        screen.tapRow(row(screen, c.test)->key);
        h.settle(screen);
        ASSERT_EQ(p2.recordsFor(c.test).size(), 1u);
        EXPECT_EQ(p2.recordsFor(c.test)[0]->label, c.label);
        EXPECT_EQ(p2.entryFor(c.test)->decision, PlanDecision::todo);
        EXPECT_NE(p2.statusOf(c.test), PlanStatus::notStarted);
        EXPECT_EQ(h.openedTitles().back(), c.opened);
        // Backing out of the opened page returns to the structure screen, so the next case taps
        // from there.
        h.scope->navigator()->top()->back();
        h.settle(screen);
    }
}

TEST_F(StructureScreenTest, RepeatableTestListsItsEntriesAndAddsTheNext) {
    Structure& p1 = structureNamed("P1");
    StructureScreen& screen = show(p1);
    // P1 already has one Schmidt record, and this adds a second. The row lists both by label with
    // a completeness flag, and offers "Add location 3".
    h.state->newRecord(project, p1, *h.state->templates().value("schmidt"));
    h.settle();

    const StructurePlanRow* schmidt = row(screen, "schmidt");
    ASSERT_TRUE(schmidt);
    ASSERT_TRUE(schmidt->showEntries);
    ASSERT_EQ(schmidt->entries.size(), 2);
    EXPECT_EQ(schmidt->entries[0].toMap()["label"].toString(), "Location 1");
    EXPECT_TRUE(schmidt->entries[0].toMap()["complete"].toBool());
    EXPECT_EQ(schmidt->entries[1].toMap()["label"].toString(), "Location 2");
    EXPECT_FALSE(schmidt->entries[1].toMap()["complete"].toBool());
    EXPECT_EQ(schmidt->addEntryText, "Add location 3");
    EXPECT_FALSE(schmidt->tappable);

    const auto opened = h.opened.size();
    // A row that lists its entries does not open anything on a tap. The count of opened pages
    // stays the same.
    screen.tapRow("schmidt");
    h.settle(screen);
    EXPECT_EQ(h.opened.size(), opened);

    // addEntry creates the next numbered entry and opens it at once.
    screen.addEntry("schmidt");
    h.settle(screen);
    EXPECT_EQ(h.openedTitles().back(), "P1 · Schmidt hammer · Location 3");
    // Back on the structure screen, which shows the new entry.
    h.scope->navigator()->top()->back();
    h.settle(screen);
    EXPECT_EQ(row(screen, "schmidt")->entries.size(), 3);

    const QString first = p1.recordsFor("cracking")[0]->id;
    // openEntry opens an existing record by its id, here the first cracking record on P1.
    screen.openEntry(first);
    h.settle(screen);
    EXPECT_EQ(h.openedTitles().back(), "P1 · Check for cracking · Crack 1");
}

TEST_F(StructureScreenTest, RepeatableTestWithoutEntriesOffersTheFirstUnnumbered) {
    Structure& p2 = structureNamed("P2");
    StructureScreen& screen = show(p2);
    const StructurePlanRow* cracking = row(screen, "cracking");
    ASSERT_TRUE(cracking->showEntries);
    EXPECT_TRUE(cracking->entries.isEmpty());
    // With no entries yet, the add text is not numbered: "Add crack", not "Add crack 1".
    EXPECT_EQ(cracking->addEntryText, "Add crack");

    // Only a test left to do offers a new entry.
    choose(screen, "cracking", "Skip");
    h.settle(screen);
    EXPECT_EQ(row(screen, "cracking")->addEntryText, "");
}

TEST_F(StructureScreenTest, FlagsOfEveryRecordOfTheTestAddUp) {
    Structure& p2 = structureNamed("P2");
    StructureScreen& screen = show(p2);
    const TestTemplate& cracking = *h.state->templates().value("cracking");
    // Two new cracking records each get values. The row's flag count is the total over every
    // record of the test, and the status line counts the two entries.
    h.state->newRecord(project, p2, cracking).values() = {{"vertical", "Y"}};
    h.state->newRecord(project, p2, cracking).values() = {{"horizontal", "Y"}, {"width", 0.6}};
    AppState::unawaited(h.state->saveProject(project));
    h.settle();
    EXPECT_EQ(row(screen, "cracking")->flags, 3);
    EXPECT_EQ(row(screen, "cracking")->flagText, "3 flags");
    EXPECT_EQ(row(screen, "cracking")->statusLine, "In progress · 2 entries");
    // A row with no flags shows empty flag text, not "0 flags".
    EXPECT_EQ(row(screen, "safety")->flagText, "");
}

TEST_F(StructureScreenTest, ExposureOffersNotSetAndTheSevenClasses) {
    Structure& p2 = structureNamed("P2");
    StructureScreen& screen = show(p2);
    // The first entry is "Not set", followed by the seven exposure classes. Each class is shown as
    // its code, a colon and a description.
    const QStringList entries = screen.exposureEntries();
    ASSERT_EQ(entries.size(), 8);
    EXPECT_EQ(entries[0], "Not set");
    EXPECT_EQ(entries[1], "A1: Interior, non-residential; or inland, enclosed");
    EXPECT_EQ(entries[7], "U: Other: set limits to suit");
    EXPECT_EQ(screen.exposureIndex(), 3);  // B1

    TestRecord& scan = h.state->newRecord(project, p2, *h.state->templates().value("scanner"));
    scan.values() = {{"cover", 30}};
    // Choosing "Not set" stores an empty exposure. Results for a cover reading then only ask for
    // the class to be set.
    screen.setExposure(0);
    h.settle();
    EXPECT_EQ(stored(structureNamed("P2")).exposure, "");
    EXPECT_EQ(screen.exposureIndex(), 0);
    const auto lines = resultsFor(*h.state->templateFor(scan), scan, p2.exposure);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].note, "Set exposure class to check");

    // Entry 6 counts "Not set" as 0, so it stores the class code C2.
    screen.setExposure(6);
    h.settle();
    EXPECT_EQ(p2.exposure, "C2");
}

TEST_F(StructureScreenTest, ExposureNotAmongTheClassesIsShownAsItIs) {
    Structure& p2 = structureNamed("P2");
    // B3 is not among the seven classes. It is appended as a ninth entry, so the index points at
    // it and the value is not lost.
    p2.exposure = "B3";
    StructureScreen& screen = show(p2);
    ASSERT_EQ(screen.exposureEntries().size(), 9);
    EXPECT_EQ(screen.exposureEntries().back(), "B3");
    EXPECT_EQ(screen.exposureIndex(), 8);

    // Choosing B1 moves the index to 3, but B3 stays listed at index 8, so it can be chosen again.
    screen.setExposure(3);
    h.settle();
    EXPECT_EQ(p2.exposure, "B1");
    EXPECT_EQ(screen.exposureIndex(), 3);
    // Still offered, so that a change made by mistake can be taken back.
    screen.setExposure(8);
    h.settle();
    EXPECT_EQ(p2.exposure, "B3");
}

TEST(StructureFieldsTest, TypeSuggestionsContainTheTypedTextInAnyCase) {
    // Matching is by substring and ignores case. Empty text returns all ten suggestions, and text
    // that matches nothing returns none.
    EXPECT_EQ(typeSuggestions("WALL"), QStringList({"Wall", "Retaining wall"}));
    EXPECT_EQ(typeSuggestions("con"), QStringList({"Concrete pedestal", "Concrete footing"}));
    EXPECT_EQ(typeSuggestions("").size(), 10);
    EXPECT_TRUE(typeSuggestions("tank").isEmpty());
}

TEST_F(StructureScreenTest, AddTestSheetOffersTheTestsNotPlannedAndPlansTheChosen) {
    Structure& p2 = structureNamed("P2");
    StructureScreen& screen = show(p2);
    // The callback picks the row titled "Schmidt hammer" by its index, or dismisses the sheet if
    // no row has that title.
    h.dialogs->answerWith([](DialogRequest& request) {
        const QVariantList rows = request.properties["rows"].toList();
        for (int i = 0; i < rows.size(); ++i)
            if (rows[i].toMap()["title"] == "Schmidt hammer") return QVariant(i);
        return QVariant();
    });
    screen.addTest();
    h.settle(screen);
    QStringList titles;
    for (const QVariant& r : h.dialogs->lastProperty("rows").toList())
        titles.append(r.toMap()["title"].toString());
    // The sheet starts with "Build a new test", set off by a divider. After it come only the
    // templates not yet planned for P2.
    EXPECT_EQ(titles,
              QStringList({"Build a new test", "Tap hammer sounding", "Schmidt hammer",
                           "Anchor bolt inspection", "Surrounding environment", "Pipe condition"}));
    EXPECT_EQ(h.dialogs->lastProperty("rows").toList()[0].toMap()["subtitle"].toString(),
              "Headers, Y/N/N/A rows, options, tables, numbers, photos");
    EXPECT_TRUE(h.dialogs->lastProperty("rows").toList()[0].toMap()["divider"].toBool());
    EXPECT_FALSE(h.dialogs->lastProperty("rows").toList()[1].toMap()["divider"].toBool());
    EXPECT_TRUE(row(screen, "schmidt"));
    EXPECT_TRUE(stored(structureNamed("P2")).entryFor("schmidt"));

    // Once every template is planned, the sheet offers only "Build a new test".
    for (const TestTemplate* t : h.state->templateList()) AppState::setPlanned(p2, t->id, true);
    screen.addTest();
    h.settle(screen);
    ASSERT_EQ(h.dialogs->lastProperty("rows").toList().size(), 1);
    EXPECT_EQ(h.dialogs->lastProperty("rows").toList()[0].toMap()["title"].toString(),
              "Build a new test");
}

TEST_F(StructureScreenTest, TestBuiltFromTheSheetIsPlannedWhenSaved) {
    Structure& p2 = structureNamed("P2");
    StructureScreen& screen = show(p2);
    // Answer 0 chooses "Build a new test", which pushes a builder page on top of the structure
    // screen (depth 2).
    h.dialogs->answer(0);
    screen.addTest();
    h.settle();
    ASSERT_EQ(h.scope->navigator()->depth(), 2);

    TestTemplate built;
    built.id = "custom_abc12345";
    built.name = "Grout check";
    const TestTemplate* saved = await(h.state->saveTemplate(built));
    // Closing the builder with the saved template as its result plans that template for P2 and
    // gives it a row.
    h.scope->navigator()->close(h.scope->navigator()->top(),
                                QVariant::fromValue<const TestTemplate*>(saved));
    h.settle(screen);
    EXPECT_TRUE(p2.entryFor("custom_abc12345"));
    EXPECT_EQ(row(screen, "custom_abc12345")->name, "Grout check");

    // Left without saving: nothing planned.
    const auto planned = p2.plan.size();
    h.dialogs->answer(0);
    screen.addTest();
    h.settle();
    // Backing out of the builder with no result leaves the plan size unchanged.
    h.scope->navigator()->top()->back();
    h.settle(screen);
    EXPECT_EQ(p2.plan.size(), planned);
}

TEST_F(StructureScreenTest, EntryOfATestNotHeldHasNoRowButCounts) {
    Structure& p2 = structureNamed("P2");
    // This plan entry names a template that does not exist. It gets no row, but it still counts,
    // which gives 4 not started and a total of 7 against 6 rows.
    p2.plan.append(PlanEntry{"custom_gone", PlanDecision::todo, ""});
    StructureScreen& screen = show(p2);
    EXPECT_FALSE(row(screen, "custom_gone"));
    EXPECT_EQ(screen.tests()->rows().size(), 6u);
    EXPECT_EQ(screen.counts().counts.notStarted, 4);
    EXPECT_EQ(screen.counts().total(), 7);
}

TEST_F(StructureScreenTest, DeletingRemovesPhotosThenTheStructureWithOneSave) {
    Structure& p2 = structureNamed("P2");
    const QString p2Id = p2.id;
    StructureScreen& screen = show(p2);
    Photo* general = await(h.state->addPhoto(project, p2, testing::pictureBytes(Qt::red)));
    // One photo is general and one belongs to P2's first record. Deleting must remove both stored
    // files.
    Photo* ofRecord = await(
        h.state->addPhoto(project, p2, testing::pictureBytes(Qt::blue), "photo", p2.records[0].id));
    const QString files[] = {*general->fileId, *ofRecord->fileId};
    h.settle();

    // Declining the confirmation keeps P2: the area still holds both of its structures.
    h.dialogs->answer(false);
    screen.deleteStructure();
    h.settle(screen);
    EXPECT_EQ(h.dialogs->lastProperty("title").toString(), "Delete P2?");
    EXPECT_EQ(h.dialogs->lastProperty("message").toString(), "This removes its tests and photos.");
    EXPECT_EQ(h.dialogs->lastProperty("ok").toString(), "Delete");
    EXPECT_EQ(project.areas[0].structures.size(), 2u);

    // The document writes are counted before the confirmed delete. The count goes up by exactly
    // one, which shows that removing the photos and the structure is saved in a single write.
    const int writes = h.io->callCount(testing::FaultyFileLayer::Call::writeFile);
    const QPointer<StructureScreen> shown(&screen);
    h.dialogs->answer(true);
    screen.deleteStructure();
    // Confirming closes the structure screen, which the QPointer sees. The store is then awaited
    // before the files and the document are checked.
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown.isNull(); }));
    await(h.store->whenIdle());
    EXPECT_EQ(project.areas[0].structures.size(), 1u);
    EXPECT_EQ(h.scope->navigator()->depth(), 0);
    EXPECT_EQ(h.io->callCount(testing::FaultyFileLayer::Call::writeFile), writes + 1);
    for (const QString& file : files)
        EXPECT_FALSE(await(h.store->readPhoto(file))) << file.toStdString();
    const Project saved = storedProject();
    for (const Structure* s : saved.structures()) EXPECT_NE(s->id, p2Id);
}

TEST_F(StructureScreenTest, LockedJobOffersNoEditsButOpensRecords) {
    project.status = ProjectStatus::approved;
    Structure& p1 = structureNamed("P1");
    StructureScreen& screen = show(p1);
    EXPECT_FALSE(screen.editable());
    EXPECT_TRUE(screen.bannerText().startsWith("Report version 1 approved."));
    // On an approved job every row has an empty menu and no add-entry text.
    for (const StructurePlanRow& r : screen.tests()->rows()) {
        SCOPED_TRACE(r.templateId.toStdString());
        EXPECT_TRUE(r.menu.isEmpty());
        EXPECT_EQ(r.addEntryText, "");
    }
    const auto records = p1.records.size();
    const auto opened = h.opened.size();
    // Each editing call is made while the job is locked. None of them changes the structure, opens
    // a page or asks a dialog.
    screen.setName("P9");
    screen.setExposure(0);
    screen.addEntry("cracking");
    screen.addTest();
    screen.deleteStructure();
    screen.pickPhoto();
    h.settle(screen);
    EXPECT_EQ(p1.name, "P1");
    EXPECT_EQ(p1.exposure, "B1");
    EXPECT_EQ(p1.records.size(), records);
    EXPECT_EQ(h.opened.size(), opened);
    EXPECT_TRUE(h.dialogs->asked.empty());

    // A tap opens the one entry there is, and starts none.
    struct Case {
        const char* structure;
        const char* test;
        bool opens;
    };
    const Case taps[] = {
        {"P1", "anchor", false},  // repeatable: its entries are listed under it
        {"P1", "safety", true},
        {"P2", "photos", false},  // no entry
    };
    for (const Case& c : taps) {
        SCOPED_TRACE(std::string(c.structure) + " " + c.test);
        Structure& s = structureNamed(c.structure);
        // P1 reuses the screen already shown, and any other structure gets a new screen.
        StructureScreen& shown = &s == &p1 ? screen : show(s);
        const auto entries = s.records.size();
        const auto before = h.opened.size();
        EXPECT_EQ(row(shown, c.test)->tappable, c.opens);
        // On a locked job a tap opens an existing single entry and never creates a record. A
        // repeatable row or a row without entries opens nothing.
        shown.tapRow(c.test);
        h.settle(shown);
        EXPECT_EQ(s.records.size(), entries);
        EXPECT_EQ(h.opened.size(), before + (c.opens ? 1 : 0));
    }
}

}  // namespace
}  // namespace kestrova
