// Every built-in test filled in on one structure through the window, then checked in what the
// data folder holds when it is read afresh, and in the rows of the structure's screen. Wide and
// narrow windows.
#include "every_test_filling.h"

#include <gtest/gtest.h>

#include <QAccessible>

#include "app_state/app_state.h"
#include "calc/series.h"
#include "calc/table_rows.h"
#include "models/futures.h"
#include "templates/templates.h"
#include "window_fixture.h"

namespace kestrova {
namespace {

// A job with one area and one structure, P1 (exposure B1), which has four of the tests planned.
Project oneStructureJob() {
    Project job;
    job.name = "North rack";
    job.jobNumber = "J-7";
    // Four of the eleven built-in tests are planned here; the other seven reach the structure only
    // through "Add test", which is why filled.added lists exactly those seven.
    job.plan = {"safety", "photos", "geometry", "cracking"};
    Area& area = job.areas.append(Area{});
    area.name = "Tank farm";
    Structure& p1 = area.structures.append(Structure{});
    p1.name = "P1";
    p1.type = "Concrete pedestal";
    p1.exposure = "B1";
    // Each plan id is also marked planned on P1 itself, so P1's screen opens with four planned
    // rows and no entries, as fillEveryBuiltInTest requires.
    for (const QString& id : job.plan) AppState::setPlanned(p1, id, true);
    return job;
}

// The window size comes from the parameter, so the whole filling runs once per size given at the
// instantiation.
class EveryTestFillingTest : public testing::ScreenWindow,
                             public ::testing::WithParamInterface<QSize> {
  protected:
    // Presses a control that opens a screen, and waits until the screen it leaves is covered.
    void go(const QString& button, const QString& arrivesAt, const QString& leaves) {
        press(QAccessible::Button, button);
        ASSERT_TRUE(waitFor(QAccessible::Heading, arrivesAt)) << arrivesAt.toStdString();
        // The streamed name tells which of the two headings failed to appear or to go.
        ASSERT_TRUE(waitGone(QAccessible::Heading, leaves)) << leaves.toStdString();
    }
    // What the status line of a test's row on the structure screen reads.
    QString rowLine(const QString& test) const {
        // A row may show up as either role; the first match's description is returned, and "(no
        // row)" makes a missing row readable in the failure message.
        for (const QAccessible::Role role : {QAccessible::Button, QAccessible::StaticText})
            if (const auto row = find(role, test)) return row->description;
        return "(no row)";
    }
};

// The entries of a test, and how its row reads after the filling.
struct TestOutcome {
    const char* id;
    const char* name;
    // How many records the test has on P1; complete is then the flag expected on each of them.
    size_t entries;
    bool complete;
    PlanDecision decision;
    // The description the test's row on the structure screen must read.
    const char* row;
};

// One outcome per built-in test. Summed, the entries give 12 (cracking has 2), of which 10 are
// complete (all but scanner and pipe), over 9 complete tests; these match the counts checked on
// filled.
const TestOutcome kOutcomes[] = {
    {"safety", "Safety check", 1, true, PlanDecision::todo, "Done · 1 entry"},
    {"photos", "Photo set", 1, true, PlanDecision::todo, "Done · 1 entry"},
    {"geometry", "Geometry and alignment", 1, true, PlanDecision::todo, "Done · 1 entry"},
    {"cracking", "Check for cracking", 2, true, PlanDecision::todo, "Done · 2 entries"},
    {"tap", "Tap hammer sounding", 1, true, PlanDecision::todo, "Done · 1 entry"},
    {"surface", "Surface condition", 1, true, PlanDecision::todo, "Done · 1 entry"},
    {"schmidt", "Schmidt hammer", 1, true, PlanDecision::todo, "Done · 1 entry"},
    {"scanner", "Concrete scanner", 1, false, PlanDecision::leftWithReason,
     "Not done: Scanner battery flat"},
    {"anchor", "Anchor bolt inspection", 1, true, PlanDecision::todo, "Done · 1 entry"},
    {"surroundings", "Surrounding environment", 1, true, PlanDecision::todo, "Done · 1 entry"},
    {"pipe", "Pipe condition", 1, false, PlanDecision::skipped, "Skipped"},
};

// Answers as stored: a test's entry (by position), a block, and its value; null for none.
struct StoredAnswer {
    const char* id;
    size_t entry;
    const char* block;
    // A nullptr value expects the block to be absent or null, as for Crack 2's width, which was
    // left empty and confirmed through the screen's question.
    Json value;
};

// The Schmidt readings carry a 55 among values near 38 to 41, the outlier the series check below
// expects to be dropped.
const StoredAnswer kAnswers[] = {
    {"safety", 0, "access", "Y"},
    {"safety", 0, "live_pipes", "NA"},
    {"safety", 0, "overhead", "N"},
    {"safety", 0, "notes", "Permit 4411"},
    {"geometry", 0, "equipment", Json::array({"Tape measure", "Digital inclinometer"})},
    {"geometry", 0, "ped_h", 600},
    {"geometry", 0, "tilt_mm", 7.5},
    {"geometry", 0, "top_level", "Checked"},
    {"geometry", 0, "tilt", "N/A"},
    {"geometry", 0, "settlement", "N"},
    {"cracking", 0, "vertical", "Y"},
    {"cracking", 0, "map", "N"},
    {"cracking", 0, "width", 0.6},
    {"cracking", 1, "diagonal", "Y"},
    {"cracking", 1, "location", "West face, behind the pipe"},
    {"cracking", 1, "width", nullptr},
    {"surface", 0, "location", "South face"},
    {"schmidt", 0, "direction", "Horizontal"},
    {"schmidt", 0, "readings", Json::array({38, 40, 36, 41, 39, 37, 40, 38, 39, 55})},
    {"schmidt", 0, "strength", 35},
    {"schmidt", 0, "damage", "N"},
    {"scanner", 0, "surface", Json::array({"Top face"})},
    {"scanner", 0, "detect", "Detected"},
    {"scanner", 0, "cover", 45},
    {"anchor", 0, "corrosion", "Y"},
    {"anchor", 0, "grout", "Cracked"},
    {"anchor", 0, "dia", 24},
    {"anchor", 0, "condition", "Fair"},
    {"surroundings", 0, "features", Json::array({"Ponding water", "Vegetation"})},
    {"surroundings", 0, "description", "Drain blocked north of the plinth"},
    {"pipe", 0, "coating", "Minor"},
};

// The rows of a table answer: label, whether added on site, and cells.
struct StoredRow {
    QString label;
    // True for a row added on site rather than one given by the template.
    bool added;
    Json cells;
};

// Photos on an entry's block.
struct StoredPhotos {
    const char* id;
    size_t entry;
    const char* block;
    size_t count;
};

// Expected counts add to 5, matching the 3 dropped plus 2 picked photos that fillEveryBuiltInTest
// reports.
const StoredPhotos kPhotos[] = {
    {"photos", 0, "id", 2},
    {"photos", 0, "context", 1},
    {"cracking", 0, "photo", 1},
    {"anchor", 0, "photo", 1},
};

TEST_P(EveryTestFillingTest, EveryBuiltInTestIsFilledInAndStored) {
    // The job is added to the app state before the window opens, so it is listed on the first
    // screen.
    h.add(oneStructureJob());
    open(GetParam());
    go("J-7 · North rack", "J-7 · North rack", "Recent projects");
    // The filling must start on a structure screen with no entries, headed by the structure's
    // name.
    go("P1", "P1", "J-7 · North rack");

    // The scratch folder holds the photo files dropped on the forms and lives until the test ends.
    testing::TempDir scratch;
    const testing::FilledTests filled = testing::fillEveryBuiltInTest(*this, "P1", scratch.path());
    // A fatal failure inside the filling does not stop this test by itself; stopping here avoids
    // checking a half-filled result.
    ASSERT_FALSE(HasFatalFailure());

    EXPECT_EQ(filled.added, QStringList({"tap", "surface", "schmidt", "scanner", "anchor",
                                         "surroundings", "pipe"}));
    EXPECT_EQ(filled.notDone, "scanner");
    EXPECT_EQ(filled.reason, "Scanner battery flat");
    EXPECT_EQ(filled.skipped, "pipe");
    EXPECT_EQ(filled.askedTest, "cracking");
    EXPECT_EQ(filled.askedEntry, "Crack 2");
    // Twelve entries: one per test, plus the second cracking entry.
    EXPECT_EQ(filled.entries, 12);
    EXPECT_EQ(filled.completeEntries, 10);
    EXPECT_EQ(filled.done.size(), 9);
    EXPECT_EQ(filled.photosDropped, 3);
    EXPECT_EQ(filled.photosPicked, 2);

    // Back on the structure, each row reads its test's outcome.
    ASSERT_TRUE(find(QAccessible::Heading, "P1"));
    for (const TestOutcome& t : kOutcomes) {
        // Waiting lets each row's status line settle; the stream shows what the row read when the
        // wait gave up.
        EXPECT_TRUE(waitUntil([&] { return rowLine(t.name) == t.row; }))
            << t.name << " reads " << rowLine(t.name).toStdString();
    }

    // What the data folder holds, read as at the next start.
    await(h.store->whenIdle());
    // Loading from a fresh FileStore over the same folder checks what reached disk, not the
    // in-memory state; whenIdle above lets pending writes finish first.
    const std::unique_ptr<AppState> restarted =
        AppState::load(std::make_shared<FileStore>(h.dir.path()), builtInTemplates());
    ASSERT_EQ(restarted->projects().size(), 1u);
    const std::vector<Structure*> structures = restarted->projects()[0].structures();
    ASSERT_EQ(structures.size(), 1u);
    const Structure& p1 = *structures[0];

    // Ties the table to the built-in templates, so a test added there without an outcome here
    // fails.
    ASSERT_EQ(std::size(kOutcomes), builtInIds().size());
    for (const TestOutcome& t : kOutcomes) {
        SCOPED_TRACE(t.id);
        const PlanEntry* entry = p1.entryFor(t.id);
        ASSERT_TRUE(entry) << "not planned";
        EXPECT_EQ(entry->decision, t.decision);
        // Only a test left with a reason keeps one; every other decision expects an empty reason.
        EXPECT_EQ(entry->reason, t.decision == PlanDecision::leftWithReason ? filled.reason : "");
        const std::vector<TestRecord*> records = p1.recordsFor(t.id);
        ASSERT_EQ(records.size(), t.entries);
        for (const TestRecord* record : records)
            EXPECT_EQ(record->complete, t.complete) << record->label.toStdString();
        // done holds exactly the tests whose entries are all complete.
        EXPECT_EQ(filled.done.contains(t.id), t.complete);
    }
    ASSERT_EQ(p1.recordsFor("cracking").size(), 2u);
    EXPECT_EQ(p1.recordsFor("cracking")[1]->label, filled.askedEntry);

    for (const StoredAnswer& a : kAnswers) {
        const std::vector<TestRecord*> records = p1.recordsFor(a.id);
        ASSERT_LT(a.entry, records.size()) << a.id;
        // value with a null default makes a missing block compare equal to a nullptr expectation.
        EXPECT_EQ(records[a.entry]->values.value(a.block, Json()), a.value)
            << a.id << " " << a.entry << " " << a.block;
    }

    // The readings are stored as typed; the series drops the outlier.
    const Json& readings = p1.recordsFor("schmidt")[0]->values["readings"];
    // Worked: the ten readings sum to 403; dropping 55 leaves 348 over nine readings, a mean of
    // about 38.67, which is the expected value.
    const SeriesResult series = reduceSeries(seriesValue(readings), SeriesCalc::astmC805);
    EXPECT_EQ(series.dropped, std::vector<double>{55});
    ASSERT_TRUE(series.value);
    EXPECT_NEAR(*series.value, 348.0 / 9, 1e-9);

    // The tables: the template's rows answered, and the row added on site after them.
    const auto tableOf = [&](const char* id, const char* blockId) {
        // The template and record are dereferenced unchecked; the outcome checks above already
        // require a record for each test.
        const TestTemplate* tmpl = restarted->templates().value(id);
        const TestRecord& record = *p1.recordsFor(id)[0];
        std::vector<StoredRow> rows;
        for (const Block& block : tmpl->blocks)
            if (block.id == blockId)
                for (const GridRow& row : tableRows(block, record.values.value(blockId, Json())))
                    if (!row.cells.empty()) rows.push_back({row.label, row.added, row.cells});
        return rows;
    };
    const std::vector<StoredRow> faces = tableOf("tap", "faces");
    ASSERT_EQ(faces.size(), 3u);
    EXPECT_EQ(faces[0].cells, Json({{"checked", true}, {"sound", "Solid"}}));
    EXPECT_EQ(faces[1].cells,
              Json({{"checked", true}, {"sound", "Hollow"}, {"hollow", "Lower third"}}));
    // The row added on site comes after the template's rows and keeps the label typed for it.
    EXPECT_EQ(faces[2].label, "Plinth");
    EXPECT_TRUE(faces[2].added);
    EXPECT_EQ(faces[2].cells,
              Json({{"checked", true}, {"sound", "Hollow"}, {"hollow", "East corner"}}));
    EXPECT_FALSE(faces[0].added || faces[1].added);
    const std::vector<StoredRow> defects = tableOf("surface", "defects");
    ASSERT_EQ(defects.size(), 2u);
    EXPECT_EQ(defects[0].label, "Spalling");
    EXPECT_EQ(defects[0].cells, Json({{"present", "Y"}, {"severity", "Moderate"}}));
    EXPECT_EQ(defects[1].label, "Efflorescence");
    // Efflorescence answered "N" has no severity cell, unlike Spalling.
    EXPECT_EQ(defects[1].cells, Json({{"present", "N"}}));

    // Every photo is on its entry's block, with its picture stored.
    size_t onBlocks = 0;
    for (const StoredPhotos& expected : kPhotos) {
        const QString recordId = p1.recordsFor(expected.id)[expected.entry]->id;
        const auto count = std::count_if(p1.photos.begin(), p1.photos.end(), [&](const Photo& p) {
            // Photos are matched to their entry by record id and block id together.
            return p.recordId == recordId && p.blockId == QString(expected.block);
        });
        EXPECT_EQ(size_t(count), expected.count) << expected.id << " " << expected.block;
        onBlocks += expected.count;
    }
    // Equal totals mean no photo sits on a block outside the table.
    EXPECT_EQ(p1.photos.size(), onBlocks);
    EXPECT_EQ(int(p1.photos.size()), filled.photosAdded());
    for (const Photo& photo : p1.photos) {
        ASSERT_TRUE(photo.fileId);
        // Each photo must name a stored file whose bytes read back non-empty.
        const std::optional<QByteArray> picture = await(h.store->readPhoto(*photo.fileId));
        EXPECT_TRUE(picture && !picture->isEmpty()) << photo.fileId->toStdString();
    }
}

// Runs the whole filling at both the wide and the narrow window size, each named by sizeName.
INSTANTIATE_TEST_SUITE_P(WideAndNarrow, EveryTestFillingTest, testing::kWideAndNarrow,
                         testing::sizeName);

}  // namespace
}  // namespace kestrova
