// Last time beside the record form of a follow-up visit of the example job: what each block
// held, the photos, copying one block or every empty one, and the cases with nothing to
// compare with.
#include <gtest/gtest.h>

#include <QFile>

#include "app_state/next_visit.h"
#include "demo/demo.h"
#include "fakes.h"
#include "main/photo_viewer.h"
#include "models/futures.h"
#include "screens/record_screen/record_controller.h"
#include "support/printers.h"

namespace kestrova {
namespace {

using testing::Harness;

// The harness owns both projects. The earlier one is the example job, and next is a follow-up
// visit built from it by nextVisitOf. h is declared before the two references, so it exists by the
// time the initializer list adds projects to it.
class LastTimeTest : public ::testing::Test {
  protected:
    LastTimeTest() : earlier(h.add(exampleProject())), next(h.add(nextVisitOf(earlier))) {}

    // Looks a structure up by name. It throws when none matches, so the test stops instead of
    // working on a wrong structure.
    static Structure& structure(Project& project, const QString& name) {
        for (Structure* s : project.structures())
            if (s->name == name) return *s;
        throw std::runtime_error("no structure");
    }
    RecordController& show(Project& project, Structure& structure, TestRecord& record) {
        // Keeps a reference to the controller before its ownership moves into the harness. The
        // reference stays good for as long as the harness holds the screen.
        auto screen = std::make_unique<RecordController>(*h.scope, project, structure, record);
        RecordController& controller = *screen;
        h.show(std::move(screen));
        // Settling lets the form's last-time lookup finish before any row is read.
        h.settle();
        return controller;
    }
    // A new entry of a test on a structure of the follow-up, as the structure screen starts
    // one.
    RecordController& newEntry(const QString& structureName, const QString& templateId) {
        Structure& s = structure(next, structureName);
        // This assumes the template id exists, because the value from templates() is dereferenced
        // without a check.
        return show(next, s, h.state->newRecord(next, s, *h.state->templates().value(templateId)));
    }
    static const FormRow& rowOf(RecordController& screen, const QString& blockId) {
        // Matches on the block id. It throws when the form has no such row.
        for (const FormRow& row : screen.form()->rows())
            if (row.blockId == blockId) return row;
        throw std::runtime_error("no row");
    }
    static bool showsNothingOfLastTime(RecordController& screen) {
        const auto& rows = screen.form()->rows();
        return std::none_of(rows.begin(), rows.end(), [](const FormRow& row) {
            // A row shows something of last time if it has a last value, last photos, or offers a
            // copy.
            return !row.lastValue.isEmpty() || !row.lastPhotos.isEmpty() || row.canCopyLast;
        });
    }
    Json storedValues(const QString& recordId) {
        // Reads the follow-up's document back from the store's file and parses it. This shows what
        // was written, not the record held in memory.
        QFile file(h.store->docPath("project_" + next.id));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const Project copy = projectFromDocument(file.readAll().toStdString());
        for (Structure* s : copy.structures())
            for (const TestRecord& r : s->records)
                if (r.id == recordId) return r.values();
        // Returns a null Json when the record is not in the file. The comparison that follows then
        // fails.
        return nullptr;
    }
    // The answers with their keys in any order.
    static nlohmann::json unordered(const Json& values) {
        return nlohmann::json::parse(values.dump());
    }
    static const TestRecord& firstOf(Project& project, const QString& structureName,
                                     const QString& templateId) {
        // at(0) throws if the structure has no record of that template.
        return *structure(project, structureName).recordsFor(templateId).at(0);
    }

    // The harness must be declared first, because earlier and next are bound from it while it is
    // being constructed.
    Harness h;
    Project& earlier;
    Project& next;
};

TEST_F(LastTimeTest, BlocksShowLastTimesAnswersAsTheResultsShowThem) {
    struct Case {
        QString templateId;
        QString blockId;
        QString text;
        bool flagged;
    };
    // Each case is the answer as the results show it. A yes/no reads "Yes", a number carries its
    // unit, and multiple options are joined by ", ". Table rows are joined by "; " and their cells
    // by " · ". Readings are listed with the dropped ones and the average. The flagged mark
    // follows the block's flag rules.
    const Case cases[] = {
        {"cracking", "vertical", "Yes", true},
        {"cracking", "width", "0.6 mm", true},
        {"cracking", "length", "380 mm", false},
        {"cracking", "location", "East face, top corner near bolt B2", false},
        // Not answered last time.
        {"cracking", "depth", "", false},
        {"geometry", "equipment", "Level, Tape measure", false},
        {"surface", "defects",
         "Spalling: Present: Yes · Severity: Moderate; Honeycombing: Present: No; Rust staining: "
         "Present: Yes · Severity: Minor",
         false},
        {"schmidt", "readings",
         "38, 40, 36, 41, 39, 37, 52, 40, 38, 39; Readings dropped: 52; Average value: 38.67",
         false},
    };
    // One new entry of each test, matched with the first entry of it last time.
    std::map<QString, RecordController*> entries;
    for (const Case& c : cases) {
        SCOPED_TRACE((c.templateId + "/" + c.blockId).toStdString());
        // Only the first case of a template makes a new entry. Later cases reuse it through the
        // reference into the map, so each template gets one new record, which is compared with the
        // first entry of that test last time.
        RecordController*& entry = entries[c.templateId];
        if (!entry) entry = &newEntry("P1", c.templateId);
        RecordController& screen = *entry;
        const FormRow& row = rowOf(screen, c.blockId);
        EXPECT_EQ(row.lastValue.toStdString(), c.text.toStdString());
        EXPECT_EQ(row.lastFlagged, c.flagged);
        // A copy is offered only for a block that was answered last time.
        EXPECT_EQ(row.canCopyLast, !c.text.isEmpty());
        EXPECT_EQ(screen.form()->lastTimeNotice(), "");
        EXPECT_TRUE(screen.form()->canFillFromLastTime());
    }
}

TEST_F(LastTimeTest, PhotoBlockShowsLastTimesPhotosThatOpenReadOnly) {
    RecordController& screen = newEntry("P1", "cracking");
    const FormRow& photo = rowOf(screen, "photo");
    EXPECT_TRUE(photo.photos.empty());
    // A photo block never offers "same as last time". Its last photos are only shown.
    EXPECT_FALSE(photo.canCopyLast);
    ASSERT_EQ(photo.lastPhotos.size(), 1);
    const QVariantMap shown = photo.lastPhotos[0].toMap();
    EXPECT_EQ(shown["caption"], "0.6 mm at widest, card in frame");

    bool editable = true;
    QString caption;
    // Records what the photo viewer was opened with, then answers "delete" to test that the delete
    // is refused. Any other dialog gets an empty answer.
    h.dialogs->answerWith([&](DialogRequest& request) {
        auto* model = qobject_cast<PhotoViewerModel*>(request.model.get());
        if (!model) return QVariant();
        editable = model->editable();
        caption = model->caption();
        return QVariant("delete");
    });
    const std::size_t photosBefore = structure(earlier, "P1").photos.size();
    // The photo's id is passed together with the block it belongs to.
    screen.form()->openLastPhoto("photo", shown["id"].toString());
    h.settle(screen);
    EXPECT_FALSE(editable);
    EXPECT_EQ(caption, "0.6 mm at widest, card in frame");
    // The viewer's delete is refused for a photo of the earlier visit.
    EXPECT_EQ(structure(earlier, "P1").photos.size(), photosBefore);
    // An id that is not last time's photo of the block opens nothing.
    screen.form()->openLastPhoto("width", shown["id"].toString());
    h.settle(screen);
    EXPECT_EQ(h.dialogs->asked.size(), 1u);
}

TEST_F(LastTimeTest, SameAsLastTimeCopiesOneBlockAndFillCopiesOnlyTheEmptyOnes) {
    RecordController& screen = newEntry("P1", "cracking");
    RecordForm& form = *screen.form();
    const TestRecord& record = *structure(next, "P1").recordsFor("cracking")[0];
    form.editText("location", "North face");
    // A minus sign alone stores nothing, but it is typed.
    form.editNumber("length", "-");
    h.settle(screen);
    EXPECT_FALSE(rowOf(screen, "location").canCopyLast);
    EXPECT_FALSE(rowOf(screen, "length").canCopyLast);
    const QString locationKey = rowOf(screen, "location").key;
    const QString widthKey = rowOf(screen, "width").key;

    // This copy is refused, because location already holds typed text. Only width takes last
    // time's 0.6.
    form.copyLastTime("location");
    form.copyLastTime("width");
    EXPECT_EQ(record.values(), Json({{"location", "North face"}, {"width", 0.6}}));
    // Only the block filled is made again.
    EXPECT_NE(rowOf(screen, "width").key, widthKey);
    EXPECT_EQ(rowOf(screen, "location").key, locationKey);
    EXPECT_FALSE(rowOf(screen, "width").canCopyLast);
    h.settle(screen);
    // Settling lets the save run, so the file then holds the same answers as the record.
    EXPECT_EQ(storedValues(record.id), record.values());
    EXPECT_EQ(form.startText("width"), "0.6");

    form.fillFromLastTime();
    h.settle(screen);
    // The expected answers are all of last time's, except that the typed location stays and the
    // length stays out, since the "-" typed there counts as filled.
    Json expected = firstOf(earlier, "P1", "cracking").values();
    expected["location"] = "North face";
    expected.erase("length");
    EXPECT_EQ(unordered(record.values()), unordered(expected));
    EXPECT_EQ(unordered(storedValues(record.id)), unordered(expected));
    // The typed minus sign survives the fill.
    EXPECT_EQ(form.startText("length"), "-");
    // Once nothing is left to fill, the fill is no longer offered.
    EXPECT_FALSE(form.canFillFromLastTime());
    // The eight answered last time but the length and the photo.
    EXPECT_EQ(screen.answered(), "8 of 12 items answered");
    // Photos stay with the earlier visit.
    EXPECT_TRUE(structure(next, "P1").photos.empty());
}

TEST_F(LastTimeTest, ATableFilledFromLastTimeShowsTheCopiedCellsButNeverOverARowNamed) {
    RecordController& screen = newEntry("P1", "surface");
    TableInputModel* table = screen.form()->table("defects");
    ASSERT_TRUE(table);
    // A row of the inspector's own, named, with no cell filled in: it is typed all the same.
    table->addRow();
    const QString added = table->rows().back().id;
    table->renameRow(added, "Crazing");
    h.settle(screen);
    EXPECT_FALSE(rowOf(screen, "defects").canCopyLast);
    screen.form()->copyLastTime("defects");
    screen.form()->fillFromLastTime();
    h.settle(screen);
    EXPECT_EQ(table->rows().back().label, "Crazing");
    // Row "r0" got nothing from last time.
    EXPECT_EQ(table->startText("r0", "severity"), "");

    table->removeRow(added);
    h.settle(screen);
    // With the named row gone the table counts as empty again, so the copy is offered.
    EXPECT_TRUE(rowOf(screen, "defects").canCopyLast);
    screen.form()->copyLastTime("defects");
    h.settle(screen);
    const auto& rows = table->rowModel()->rows();
    const auto spalling = std::find_if(rows.begin(), rows.end(),
                                       [](const TableRowItem& row) { return row.key == "r0"; });
    ASSERT_NE(spalling, rows.end());
    // The copied cell reaches both the row model and the cell's start text.
    EXPECT_EQ(spalling->cells["severity"], "Moderate");
    EXPECT_EQ(table->startText("r0", "severity"), "Moderate");
}

TEST_F(LastTimeTest, LockedJobShowsLastTimeButCopiesNothing) {
    RecordController& screen = newEntry("P1", "cracking");
    // The follow-up is marked approved and saved. After settling, the open form treats the job as
    // locked.
    next.status = ProjectStatus::approved;
    AppState::unawaited(h.state->saveProject(next));
    h.settle(screen);
    // Last time is still shown on a locked job.
    EXPECT_EQ(rowOf(screen, "width").lastValue, "0.6 mm");
    EXPECT_FALSE(rowOf(screen, "width").canCopyLast);
    EXPECT_FALSE(screen.form()->canFillFromLastTime());
    screen.form()->copyLastTime("width");
    screen.form()->fillFromLastTime();
    h.settle(screen);
    // Neither the copy nor the fill wrote anything into the record.
    EXPECT_TRUE(structure(next, "P1").recordsFor("cracking")[0]->values().empty());
}

TEST_F(LastTimeTest, NothingToCompareWithIsSaidOnceForTheRecord) {
    // A first visit.
    RecordController& first = show(earlier, structure(earlier, "P1"),
                                   *structure(earlier, "P1").recordsFor("cracking")[0]);
    // A first visit has no earlier visit and says nothing about it.
    EXPECT_EQ(first.form()->lastTimeNotice(), "");
    EXPECT_TRUE(showsNothingOfLastTime(first));
    EXPECT_FALSE(first.form()->canFillFromLastTime());

    // P2 had no crack entry last time.
    RecordController& noSuchTest = newEntry("P2", "cracking");
    // When the structure had no entry of this test, this is said once for the whole form, and no
    // row shows a last value.
    EXPECT_EQ(noSuchTest.form()->lastTimeNotice(), "This structure had no such test last time.");
    EXPECT_TRUE(showsNothingOfLastTime(noSuchTest));

    // A structure new on this visit follows nothing.
    structure(next, "P2").previousStructureId.clear();
    RecordController& newStructure = newEntry("P2", "geometry");
    EXPECT_EQ(newStructure.form()->lastTimeNotice(), "");
    EXPECT_TRUE(showsNothingOfLastTime(newStructure));
}

TEST_F(LastTimeTest, FollowsTheEarlierJobAsItChangesAndGoes) {
    RecordController& screen = newEntry("P1", "cracking");
    // Changes the earlier record's answer in memory and saves it. After settling, the open form
    // shows the new value.
    structure(earlier, "P1").recordsFor("cracking")[0]->values()["width"] = 0.8;
    AppState::unawaited(h.state->saveProject(earlier));
    h.settle(screen);
    EXPECT_EQ(rowOf(screen, "width").lastValue, "0.8 mm");

    // Deleting the earlier job clears every row's last-time content and sets the notice.
    await(h.state->deleteProject(earlier));
    h.settle(screen);
    EXPECT_EQ(screen.form()->lastTimeNotice(),
              "The earlier visit is not here: its job is not in this data folder.");
    EXPECT_TRUE(showsNothingOfLastTime(screen));
    // With the earlier visit gone, the fill writes nothing.
    screen.form()->fillFromLastTime();
    h.settle(screen);
    EXPECT_TRUE(structure(next, "P1").recordsFor("cracking")[0]->values().empty());
}

}  // namespace
}  // namespace kestrova
