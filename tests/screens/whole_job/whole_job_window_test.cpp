// A day's job across the screens, from an empty data folder, driven only through the
// accessibility tree, the keyboard and the mouse wheel: the job's details with a date from the
// picker; two areas, a numbered run and one structure set to B1; the plan, with one structure
// cleared and a test built in the builder; a record left at once and the program quit straight
// away, then started again; every built-in test filled in on one structure, its rows read and
// what the data folder holds of it read afresh; the same counts, flags and plan on the project,
// plan and summary screens, in the zip's summary and in the approved report; the approval that
// locks the job's screens until version 2; and the zip opened in a second data folder. Each
// stage is named in the failures it gives. Run at 1280x720 and at 420x860; rows out of view
// are reached by scrolling, as a person does.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QDate>
#include <QLocale>
#include <algorithm>
#include <map>

#include "app_state/app_state.h"
#include "calc/plan_counts.h"
#include "calc/results.h"
#include "calc/series.h"
#include "calc/table_rows.h"
#include "every_test_filling.h"
#include "export/import_zip.h"
#include "export/zip_reader.h"
#include "models/futures.h"
#include "pdf_text.h"
#include "report_pdf/approval.h"
#include "screens/project_screen/job_fields.h"
#include "templates/templates.h"
#include "widgets/display_texts.h"
#include "widgets/plan_bar.h"
#include "window_fixture.h"

namespace kestrova {
namespace {

// The entries of a test, and how its row reads after the filling.
struct TestOutcome {
    const char* id;
    const char* name;
    size_t entries;
    bool complete;
    PlanDecision decision;
    const char* row;
};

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
    Json value;
};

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

const StoredPhotos kPhotos[] = {
    {"photos", 0, "id", 2},
    {"photos", 0, "context", 1},
    {"cracking", 0, "photo", 1},
    {"anchor", 0, "photo", 1},
};

class WholeJobTest : public testing::ScreenWindow, public ::testing::WithParamInterface<QSize> {
  protected:
    Project& job() { return h.state->projects()[0]; }
    // Waits for an element whose name passes the test.
    std::optional<testing::AccessibleNode> waitForNamed(
        const std::function<bool(const QString&)>& named) {
        std::optional<testing::AccessibleNode> found;
        waitUntil([&] {
            for (const testing::AccessibleNode& n : nodes())
                if (named(n.name)) found = n;
            return found.has_value();
        });
        return found;
    }
    Structure& structureNamed(const QString& name) {
        for (Structure* s : job().structures())
            if (s->name == name) return *s;
        throw std::runtime_error("no structure " + name.toStdString());
    }
    // Presses a control that opens a screen, and waits until the screen it leaves is covered:
    // until then both screens' controls are in the tree.
    void go(QAccessible::Role role, const QString& name, const QString& arrivesAt,
            const QString& leaves) {
        press(role, name);
        ASSERT_TRUE(waitFor(QAccessible::Heading, arrivesAt)) << arrivesAt.toStdString();
        if (!leaves.isEmpty()) {
            ASSERT_TRUE(waitGone(QAccessible::Heading, leaves)) << leaves.toStdString();
        }
    }
    void back(const QString& arrivesAt, const QString& leaves) {
        go(QAccessible::Button, "Back", arrivesAt, leaves);
    }
    // What every screen and document must agree on, worked out from the job itself.
    struct Figures {
        int areas = 0;
        int structures = 0;
        PlanCounts counts;
        int flags = 0;
        int photos = 0;
        std::map<QString, int> plannedPerTest;  // by the test's name
    };
    Figures figuresOf(const Project& project) const {
        Figures f;
        f.areas = static_cast<int>(project.areas.size());
        const std::vector<Structure*> structures = project.structures();
        f.structures = static_cast<int>(structures.size());
        f.counts = countsFor(structures);
        for (const Structure* structure : structures) {
            f.photos += static_cast<int>(structure->photos.size());
            for (const PlanEntry& entry : structure->plan)
                if (const TestTemplate* t = h.state->templates().value(entry.templateId))
                    ++f.plannedPerTest[t->name];
            for (const TestRecord& record : structure->records)
                if (const TestTemplate* t = h.state->templateFor(record))
                    f.flags += flagCount(*t, record, structure->exposure);
        }
        return f;
    }
    // A job as the screens show it, line by line: areas, structures with their exposure, each
    // planned test's status, reason and entries with their answers, and the photos.
    static QStringList outline(const Project& project) {
        QStringList lines{project.name + " · " + project.jobNumber + " · " + project.client};
        for (const Area& area : project.areas) {
            lines.append(area.name);
            for (const Structure& s : area.structures) {
                lines.append("  " + s.name + " " + s.exposure + " photos " +
                             QString::number(s.photos.size()));
                for (const PlanEntry& entry : s.plan) {
                    QString line = "    " + entry.templateId + " " +
                                   QString::number(int(s.statusOf(entry.templateId))) + " " +
                                   entry.reason;
                    for (const TestRecord* r : s.recordsFor(entry.templateId))
                        line += " [" + r->label + (r->complete ? " complete " : " ") +
                                QString::fromStdString(r->values().dump()) + "]";
                    lines.append(line);
                }
            }
        }
        return lines;
    }
    // The text of the zip's entry whose name ends so.
    static QString zipEntry(const QString& zip, const QString& ending) {
        useZipLibrary();
        ZipReader reader(zip, 10000);
        for (std::uint64_t i = 0; i < reader.count(); ++i)
            if (QString::fromUtf8(reader.name(i)).endsWith(ending))
                return QString::fromUtf8(reader.read(i, 1 << 24));
        return {};
    }
    // What the filling of every built-in test on T-101 left in the data folder, read as at the
    // next start.
    void expectFilledInAsStored() {
        SCOPED_TRACE("the filled-in tests as stored");
        await(h.store->whenIdle());
        const std::unique_ptr<AppState> restarted =
            AppState::load(std::make_shared<FileStore>(h.dir.path()), builtInTemplates());
        ASSERT_EQ(restarted->projects().size(), 1u);
        const std::vector<Structure*> structures = restarted->projects()[0].structures();
        ASSERT_EQ(structures.size(), 6u);
        ASSERT_EQ(structures.back()->name, "T-101");
        const Structure& t101 = *structures.back();

        ASSERT_EQ(std::size(kOutcomes), builtInIds().size());
        for (const TestOutcome& t : kOutcomes) {
            SCOPED_TRACE(t.id);
            const PlanEntry* entry = t101.entryFor(t.id);
            ASSERT_TRUE(entry) << "not planned";
            EXPECT_EQ(entry->decision, t.decision);
            EXPECT_EQ(entry->reason,
                      t.decision == PlanDecision::leftWithReason ? "Scanner battery flat" : "");
            const std::vector<TestRecord*> records = t101.recordsFor(t.id);
            ASSERT_EQ(records.size(), t.entries);
            for (const TestRecord* record : records)
                EXPECT_EQ(record->complete, t.complete) << record->label.toStdString();
        }
        ASSERT_EQ(t101.recordsFor("cracking").size(), 2u);
        EXPECT_EQ(t101.recordsFor("cracking")[1]->label, "Crack 2");

        for (const StoredAnswer& a : kAnswers) {
            const std::vector<TestRecord*> records = t101.recordsFor(a.id);
            ASSERT_LT(a.entry, records.size()) << a.id;
            EXPECT_EQ(records[a.entry]->values().value(a.block, Json()), a.value)
                << a.id << " " << a.entry << " " << a.block;
        }

        // The readings are stored as typed; the series drops the outlier.
        const Json& readings = t101.recordsFor("schmidt")[0]->values()["readings"];
        const SeriesResult series = reduceSeries(seriesValue(readings), SeriesCalc::astmC805);
        EXPECT_EQ(series.dropped, std::vector<double>{55});
        ASSERT_TRUE(series.value);
        EXPECT_NEAR(*series.value, 348.0 / 9, 1e-9);

        // The tables: the template's rows answered, and the row added on site after them.
        const auto tableOf = [&](const char* id, const char* blockId) {
            const TestTemplate* tmpl = restarted->templates().value(id);
            const TestRecord& record = *t101.recordsFor(id)[0];
            std::vector<StoredRow> rows;
            for (const Block& block : tmpl->blocks)
                if (block.id == blockId)
                    for (const GridRow& row :
                         tableRows(block, record.values().value(blockId, Json())))
                        if (!row.cells.empty()) rows.push_back({row.label, row.added, row.cells});
            return rows;
        };
        const std::vector<StoredRow> faces = tableOf("tap", "faces");
        ASSERT_EQ(faces.size(), 3u);
        EXPECT_EQ(faces[0].cells, Json({{"checked", true}, {"sound", "Solid"}}));
        EXPECT_EQ(faces[1].cells,
                  Json({{"checked", true}, {"sound", "Hollow"}, {"hollow", "Lower third"}}));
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
        EXPECT_EQ(defects[1].cells, Json({{"present", "N"}}));

        // Every photo is on its entry's block, with its picture stored.
        size_t onBlocks = 0;
        for (const StoredPhotos& expected : kPhotos) {
            const QString recordId = t101.recordsFor(expected.id)[expected.entry]->id;
            const auto count =
                std::count_if(t101.photos.begin(), t101.photos.end(), [&](const Photo& p) {
                    return p.recordId == recordId && p.blockId == QString(expected.block);
                });
            EXPECT_EQ(size_t(count), expected.count) << expected.id << " " << expected.block;
            onBlocks += expected.count;
        }
        EXPECT_EQ(t101.photos.size(), onBlocks);
        for (const Photo& photo : t101.photos) {
            ASSERT_TRUE(photo.fileId);
            const std::optional<QByteArray> picture = await(h.store->readPhoto(*photo.fileId));
            EXPECT_TRUE(picture && !picture->isEmpty()) << photo.fileId->toStdString();
        }
    }
    // Whether an element of that role and name is anywhere in a list that makes only the rows
    // in view: the whole list is scrolled through, down to the end and back up.
    bool anywhere(QAccessible::Role role, const QString& name) {
        return find(role, name) || scrollUntil([&] { return find(role, name).has_value(); });
    }
    bool describedAs(const QString& button, const QString& description) {
        return waitUntil([&] {
            const auto node = find(QAccessible::Button, button);
            return node && node->description == description;
        });
    }
};

TEST_P(WholeJobTest, FromAnEmptyFolderToVersionTwo) {
    open(GetParam());
    testing::FilledTests filled;

    SCOPED_TRACE("stage 1: the job's details");
    press(QAccessible::Button, "Start a new project");
    ASSERT_TRUE(waitFor(QAccessible::Heading, "New project"));
    typeInto("Project name", "North rack");
    typeInto("Job number", "J-7");
    typeInto("Client", "Acme Refining");
    ASSERT_TRUE(waitFor(QAccessible::Heading, "J-7 · North rack"));
    // The inspection date: the 3rd of last month, picked in the date picker.
    QDate visit = QDate::currentDate().addMonths(-1);
    visit.setDate(visit.year(), visit.month(), 3);
    press(QAccessible::Button, "Inspection date");
    press(QAccessible::Button, "Previous month");
    press(QAccessible::Button,
          QLocale(QLocale::English, QLocale::UnitedStates).toString(visit, "dddd, MMMM d, yyyy"));
    press(QAccessible::Button, "OK");
    ASSERT_TRUE(waitGone(QAccessible::Button, "Previous month"));
    // A new job starts on today's date.
    EXPECT_TRUE(waitUntil([&] {
        const std::optional<DateTime>& date = job().visitDate;
        return date && QDate(date->year(), date->month(), date->day()) == visit;
    }));
    EXPECT_TRUE(waitUntil([&] {
        const auto field = find(QAccessible::Button, "Inspection date");
        return field && field->description == visitDateText(job());
    }));
    press(QAccessible::Button, "Done");
    ASSERT_TRUE(waitGone(QAccessible::EditableText, "Project name"));

    SCOPED_TRACE("stage 2: areas and structures");
    press(QAccessible::Button, "Area");
    ASSERT_TRUE(waitFor(QAccessible::Heading, "New area"));
    typeInto("e.g. Pipe rack 1, Tank farm, Level 2", "");
    retype("Tank farm");
    press(QAccessible::Button, "OK");
    ASSERT_TRUE(waitFor(QAccessible::Heading, "Tank farm"));
    press(QAccessible::Button, "Add structures");
    ASSERT_TRUE(waitFor(QAccessible::Heading, "Add structures"));
    press(QAccessible::RadioButton, "A numbered run");
    typeInto("To", "");
    retype("5");
    ASSERT_TRUE(waitFor(QAccessible::StaticText, "Adds 5: P1, P2, P3, P4 ... P5"));
    press(QAccessible::Button, "Add");
    ASSERT_TRUE(waitFor(QAccessible::Button, "P5"));
    // One structure in the second area: its screen opens; its exposure is B1.
    press(QAccessible::Button, "Add structures", "Tank farm");
    ASSERT_TRUE(waitFor(QAccessible::Heading, "Add structures"));
    typeInto("Name or ID", "");
    retype("T-101");
    go(QAccessible::Button, "Add", "T-101", "J-7 · North rack");
    press(QAccessible::ComboBox, "Exposure classification (AS 3600)");
    const auto b1 = waitForNamed([](const QString& name) { return name.startsWith("B1: "); });
    ASSERT_TRUE(b1) << "no exposure class B1 offered";
    press(b1->role, b1->name);
    EXPECT_TRUE(waitUntil([&] { return structureNamed("T-101").exposure == "B1"; }));
    back("J-7 · North rack", "T-101");
    ASSERT_TRUE(waitFor(QAccessible::Button, "T-101"));

    SCOPED_TRACE("stage 3: the plan");
    go(QAccessible::Button, "Choose tests", "Test plan", "J-7 · North rack");
    press(QAccessible::CheckBox, "Schmidt hammer");
    press(QAccessible::Button, "Choose structures for Schmidt hammer");
    press(QAccessible::CheckBox, "P3 (Area 1)");
    ASSERT_TRUE(waitFor(QAccessible::StaticText, "5 of 6 structures"));
    // A test of our own, built here, comes back ticked for every structure.
    go(QAccessible::Button, "Build a new test", "Build a test", "Test plan");
    typeInto("Test name *", "Grout depth");
    press(QAccessible::Button, "Add item");
    press(QAccessible::Button, "Number with unit");
    ASSERT_TRUE(waitFor(QAccessible::Heading, "Number with unit"));
    typeInto("Label", "Grout depth");
    press(QAccessible::Button, "Band");
    typeInto("Name", "Too thin");
    typeInto("Applies below", "20");
    press(QAccessible::Button, "OK");
    ASSERT_TRUE(waitGone(QAccessible::Button, "OK"));
    press(QAccessible::Button, "Band");
    typeInto("Name", "Enough");
    press(QAccessible::Button, "OK");
    ASSERT_TRUE(waitGone(QAccessible::Button, "OK"));
    go(QAccessible::Button, "Done", "Build a test", "Number with unit");
    go(QAccessible::Button, "Save", "Test plan", "Build a test");
    ASSERT_TRUE(waitFor(QAccessible::CheckBox, "Grout depth"));
    EXPECT_TRUE(waitUntil([&] {
        const auto tick = find(QAccessible::CheckBox, "Grout depth");
        return tick && tick->checked;
    }));
    for (Structure* structure : job().structures()) {
        EXPECT_TRUE(structure->entryFor(job().plan.back())) << structure->name.toStdString();
    }
    // The project screen has a "Test plan" heading of its own.
    back("J-7 · North rack", {});
    ASSERT_TRUE(waitGone(QAccessible::CheckBox, "Schmidt hammer"));
    EXPECT_TRUE(structureNamed("P1").entryFor("schmidt"));
    EXPECT_FALSE(structureNamed("P3").entryFor("schmidt"));

    SCOPED_TRACE("stage 4: a record typed in and left at once");
    go(QAccessible::Button, "P1", "P1", "J-7 · North rack");
    go(QAccessible::Button, "Check for cracking", "P1 · Check for cracking · Crack 1", "P1");
    typeInto("Crack width *", "0.6");
    // Leave at once and quit straight away: the window and its screens go, and the program
    // ends as it does on quit. The next start reads the data folder afresh.
    press(QAccessible::Button, "Back");
    close();
    h.restart();
    open(GetParam());
    go(QAccessible::Button, "J-7 · North rack", "J-7 · North rack", {});
    go(QAccessible::Button, "P1", "P1", "J-7 · North rack");
    EXPECT_TRUE(describedAs("Check for cracking", "In progress · 1 entry"));
    go(QAccessible::Button, "Crack 1", "P1 · Check for cracking · Crack 1", "P1");
    const auto width = waitFor(QAccessible::EditableText, "Crack width *");
    ASSERT_TRUE(width);
    EXPECT_EQ(width->value, "0.6");
    back("P1", "P1 · Check for cracking · Crack 1");
    back("J-7 · North rack", "P1");

    {
        SCOPED_TRACE("stage 4b: every built-in test filled in on T-101");
        go(QAccessible::Button, "T-101", "T-101", "J-7 · North rack");
        testing::TempDir scratch;
        filled = testing::fillEveryBuiltInTest(*this, "T-101", scratch.path());
        if (HasFatalFailure()) return;
        // The tests the job's plan left out were added with "Add test".
        EXPECT_EQ(filled.added, QStringList({"tap", "scanner", "anchor", "surroundings", "pipe"}));
        // Back on the structure, each row reads its test's outcome.
        const auto rowLine = [&](const QString& test) {
            for (const QAccessible::Role role : {QAccessible::Button, QAccessible::StaticText})
                if (const auto row = find(role, test)) return row->description;
            return QString("(no row)");
        };
        for (const TestOutcome& t : kOutcomes) {
            const auto reads = [&] { return rowLine(t.name) == t.row; };
            EXPECT_TRUE(waitUntil(reads) || scrollUntil(reads))
                << t.name << " reads " << rowLine(t.name).toStdString();
        }
        back("J-7 · North rack", "T-101");
        expectFilledInAsStored();
        if (HasFatalFailure()) return;
    }

    SCOPED_TRACE("stage 5: the same counts, flags and open tests on every screen");
    const Figures figures = figuresOf(job());
    EXPECT_EQ(figures.counts.leftWithReason, 1);
    EXPECT_EQ(figures.counts.skipped, 1);
    EXPECT_EQ(figures.photos, filled.photosAdded());
    const QString resolved = resolvedLine(figures.counts);
    EXPECT_TRUE(waitFor(QAccessible::ProgressBar, resolved)) << resolved.toStdString();
    const QString toDo = QString::number(figures.counts.remaining()) + " tests still to do";
    EXPECT_TRUE(waitFor(QAccessible::StaticText, toDo)) << toDo.toStdString();
    go(QAccessible::Button, "Choose tests", "Test plan", "J-7 · North rack");
    for (const auto& [test, planned] : figures.plannedPerTest) {
        const QString line = QString("%1 of %2 structures").arg(planned).arg(figures.structures);
        const auto tick = waitFor(QAccessible::CheckBox, test);
        ASSERT_TRUE(tick) << test.toStdString();
        EXPECT_EQ(tick->description, line) << test.toStdString();
    }
    back("J-7 · North rack", {});
    ASSERT_TRUE(waitGone(QAccessible::CheckBox, "Safety check"));
    go(QAccessible::Button, "Summary and export", "Summary and export", "J-7 · North rack");
    const QStringList stats = {
        QString("%1 areas").arg(figures.areas), QString("%1 structures").arg(figures.structures),
        QString("%1/%2 tests done").arg(figures.counts.done).arg(figures.counts.total()),
        QString("%1 flags").arg(figures.flags), QString("%1 photos").arg(figures.photos)};
    for (const QString& stat : stats)
        EXPECT_TRUE(waitFor(QAccessible::StaticText, stat)) << stat.toStdString();
    EXPECT_TRUE(waitFor(QAccessible::ProgressBar, resolved)) << resolved.toStdString();

    SCOPED_TRACE("stage 6: the zip and its summary");
    testing::TempDir out;
    h.files->saveAnswer = out.file("north-rack.zip");
    press(QAccessible::Button, "Export zip");
    ASSERT_TRUE(waitFor(QAccessible::AlertMessage,
                        "Zip ready. Drop it into any AI chat, or keep it as a backup."));
    {
        const QString summary = zipEntry(out.file("north-rack.zip"), "summary.md");
        const QStringList lines = {
            QString("- Areas: %1; structures: %2").arg(figures.areas).arg(figures.structures),
            QString(
                "- Planned tests: %1; done %2; not done with reason %3; skipped %4; still open %5")
                .arg(figures.counts.total())
                .arg(figures.counts.done)
                .arg(figures.counts.leftWithReason)
                .arg(figures.counts.skipped)
                .arg(figures.counts.remaining()),
            QString("## Items flagged for attention (%1)").arg(figures.flags)};
        for (const QString& line : lines)
            EXPECT_TRUE(summary.contains(line)) << "summary.md lacks: " << line.toStdString();
    }
    // Opened in a second data folder at the end, as it was exported.
    const QStringList exported = outline(job());

    SCOPED_TRACE("stage 7: approval locks the job; version 2 unlocks it");
    go(QAccessible::Button, "Review report", "Report · version 1", "Summary and export");
    press(QAccessible::Button, "Approve report");
    ASSERT_TRUE(waitFor(QAccessible::Heading, "Approve report version 1"));
    typeInto("Engineer name", "Ann Lee");
    typeInto("Signature (type your name)", "Ann Lee");
    const QString reviewed = "I have reviewed every finding, photo and reading in this report.";
    press(QAccessible::CheckBox, reviewed);
    ASSERT_TRUE(waitUntil([&] {
        const auto box = find(QAccessible::CheckBox, reviewed);
        return box && box->checked;
    }));
    press(QAccessible::Button, "Approve and lock");
    // The report is built and stored before the job locks.
    ASSERT_TRUE(
        waitUntil([&] { return find(QAccessible::Button, "Start version 2").has_value(); }, 60000));
    ASSERT_TRUE(job().locked());
    EXPECT_EQ(job().approval->signature, "Ann Lee");
    EXPECT_TRUE(waitFor(QAccessible::StaticText, *lockedBannerText(job())));
    const QString versionOne = lockedFileId(job());
    back("Summary and export", "Report · version 1");
    back("J-7 · North rack", "Summary and export");
    EXPECT_TRUE(waitFor(QAccessible::StaticText, *lockedBannerText(job())));
    EXPECT_FALSE(anywhere(QAccessible::Button, "Add structures")) << "Add structures";
    go(QAccessible::Button, "T-101", "T-101", "J-7 · North rack");
    EXPECT_TRUE(find(QAccessible::StaticText, *lockedBannerText(job())));
    EXPECT_FALSE(anywhere(QAccessible::Button, "Add test")) << "Add test";
    go(QAccessible::Button, "Safety check", "T-101 · Safety check", "T-101");
    EXPECT_TRUE(waitFor(QAccessible::StaticText, *lockedBannerText(job())));
    EXPECT_FALSE(anywhere(QAccessible::Button, "Edit again")) << "Edit again";
    back("T-101", "T-101 · Safety check");
    back("J-7 · North rack", "T-101");
    go(QAccessible::Button, "Summary and export", "Summary and export", "J-7 · North rack");
    go(QAccessible::Button, "Review report", "Report · version 1", "Summary and export");
    press(QAccessible::Button, "Start version 2");
    ASSERT_TRUE(waitFor(QAccessible::Heading, "Start version 2?"));
    press(QAccessible::Button, "Start new version");
    ASSERT_TRUE(waitFor(QAccessible::Heading, "Report · version 2"));
    EXPECT_FALSE(job().locked());
    EXPECT_TRUE(waitFor(QAccessible::Button, "Approve report"));
    const std::optional<QByteArray> stored = await(h.store->readPhoto(versionOne));
    ASSERT_TRUE(stored);
    const QString report = testing::readPdf(*stored).flat();
    const int notDone = figures.counts.leftWithReason + figures.counts.skipped;
    QString scope = QString(
                        "%1 structure(s) in %2 area(s) were inspected on %3. %4 of %5 planned "
                        "tests were completed")
                        .arg(figures.structures)
                        .arg(figures.areas)
                        .arg(visit.toString("dd/MM/yyyy"))
                        .arg(figures.counts.done)
                        .arg(figures.counts.total());
    if (notDone > 0) scope += QString("; %1 were not done").arg(notDone);
    EXPECT_TRUE(report.contains(scope)) << "the report lacks: " << scope.toStdString();
    // The entries can be changed again.
    back("Summary and export", "Report · version 2");
    back("J-7 · North rack", "Summary and export");
    go(QAccessible::Button, "T-101", "T-101", "J-7 · North rack");
    EXPECT_TRUE(waitFor(QAccessible::Button, "Add test"));
    go(QAccessible::Button, "Safety check", "T-101 · Safety check", "T-101");
    EXPECT_TRUE(waitFor(QAccessible::Button, "Edit again"));

    SCOPED_TRACE("stage 8: the zip opened in a second data folder");
    testing::TempDir second;
    close();
    h.restart(second.path());
    h.importer = importZip;
    h.files->openAnswer = out.file("north-rack.zip");
    open(GetParam());
    go(QAccessible::Button, "Open from zip", "J-7 · North rack", {});
    ASSERT_EQ(h.state->projects().size(), 1u);
    EXPECT_EQ(outline(job()), exported);
    EXPECT_TRUE(waitFor(QAccessible::ProgressBar, resolved)) << resolved.toStdString();
    int pictures = 0;
    for (const Structure* structure : job().structures())
        for (const Photo& photo : structure->photos)
            pictures += await(h.store->readPhoto(photo.fileId.value_or(QString())))
                                .value_or(QByteArray())
                                .isEmpty()
                            ? 0
                            : 1;
    EXPECT_EQ(pictures, figures.photos) << "photos with their pictures";
    // The second folder goes with this test: its writes end first.
    close();
    await(h.store->whenIdle());
}

INSTANTIATE_TEST_SUITE_P(WideAndNarrow, WholeJobTest, testing::kWideAndNarrow, testing::sizeName);

}  // namespace
}  // namespace kestrova
