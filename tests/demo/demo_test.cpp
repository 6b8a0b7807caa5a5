/*
 * Pins down what exampleProject builds: the job details, its areas, structures and plans, each
 * record's stored answers, the photo placeholders, that every answer fits a block of its built-in
 * template, which answers raise flags, that each call gives fresh ids and separate data, and that
 * the project survives its document form. The helpers find a structure, template or record by name
 * and throw std::runtime_error when none matches, which fails the test that called them.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "calc/results.h"
#include "calc/series.h"
#include "demo/demo.h"
#include "templates/templates.h"

namespace kestrova {
namespace {

// Returns the first structure with that name across all areas.
Structure& structureNamed(const Project& p, const QString& name) {
    for (Structure* s : p.structures())
        if (s->name == name) return *s;
    throw std::runtime_error("no structure " + name.toStdString());
}

// Finds the built-in template by id alone; the record's templateVersion is not consulted.
const TestTemplate& templateOf(const TestRecord& r) {
    for (const TestTemplate& t : builtInTemplates())
        if (t.id == r.templateId) return t;
    throw std::runtime_error("no built-in " + r.templateId.toStdString());
}

// Returns the first record of that template with the label; the default empty label matches
// unlabelled records such as safety or geometry.
TestRecord& recordOf(const Structure& s, const QString& templateId, const QString& label = {}) {
    for (TestRecord* r : s.recordsFor(templateId))
        if (r->label == label) return *r;
    throw std::runtime_error("no record " + templateId.toStdString());
}

// Lists the project id, then each area id followed by its structures' ids, each with its records'
// and photos' ids.
QStringList allIds(const Project& p) {
    QStringList ids{p.id};
    for (const Area& a : p.areas) {
        ids.append(a.id);
        for (const Structure& s : a.structures) {
            ids.append(s.id);
            for (const TestRecord& r : s.records) ids.append(r.id);
            for (const Photo& ph : s.photos) ids.append(ph.id);
        }
    }
    return ids;
}

TEST(ExampleProject, JobDetails) {
    // The times must fall between the two readings taken around the call, and are local, not UTC.
    const DateTime before = DateTime::now();
    const Project p = exampleProject();
    const DateTime after = DateTime::now();

    EXPECT_EQ(p.name, "Pipe rack pedestals (example)");
    EXPECT_EQ(p.jobNumber, "EX-001");
    EXPECT_EQ(p.client, "Example Energy Pty Ltd");
    EXPECT_EQ(p.site, "1 Example Road, Altona VIC");
    EXPECT_EQ(p.engineer, "Your name");
    EXPECT_EQ(p.weather, QString::fromUtf8("Fine, 18 \u00b0C"));
    EXPECT_EQ(p.equipment,
              "Proceq Original Schmidt N s/n 12345 (calibrated 03/2026)\n"
              "Hilti PS 300 Ferroscan s/n 67890\n"
              "Crack comparator card, level, tape");
    EXPECT_EQ(p.notes, "");
    EXPECT_EQ(p.plan, (QStringList{"safety", "photos", "geometry", "cracking", "surface"}));
    EXPECT_EQ(p.status, ProjectStatus::draft);
    EXPECT_EQ(p.reportVersion, 1);
    EXPECT_FALSE(p.approval.has_value());
    ASSERT_TRUE(p.visitDate.has_value());
    for (const DateTime& t : {*p.visitDate, p.createdAt, p.updatedAt}) {
        EXPECT_FALSE(t.isUtc());
        EXPECT_GE(t.toEpochMicros(), before.toEpochMicros());
        EXPECT_LE(t.toEpochMicros(), after.toEpochMicros());
    }
}

TEST(ExampleProject, AreasStructuresAndPlans) {
    const Project p = exampleProject();
    ASSERT_EQ(p.areas.size(), 2u);
    EXPECT_EQ(p.areas[0].name, "Pipe rack 1");
    EXPECT_EQ(p.areas[1].name, "Line 12 supports");
    ASSERT_EQ(p.areas[0].structures.size(), 2u);
    ASSERT_EQ(p.areas[1].structures.size(), 1u);

    struct Expected {
        const Structure& s;
        const char* name;
        const char* type;
        const char* location;
        const char* exposure;
        QStringList plan;
    };
    // Plan entries are written as template id, decision and reason, so an entry with no reason
    // ends in a space; the three plans hold 7 + 6 + 4 = 17 entries.
    const std::vector<Expected> expected{
        {p.areas[0].structures[0],
         "P1",
         "Concrete pedestal",
         "Grid A/1",
         "B1",
         {"safety todo ", "photos todo ", "geometry todo ", "cracking todo ", "surface todo ",
          "schmidt todo ", "anchor todo "}},
        {p.areas[0].structures[1],
         "P2",
         "Concrete pedestal",
         "Grid A/2",
         "B1",
         {"safety todo ", "photos todo ", "geometry todo ", "cracking todo ", "surface todo ",
          "scanner leftWithReason Scanner battery flat; return visit"}},
        {p.areas[1].structures[0],
         "PS-04",
         "Pipe support",
         "Line 12, chainage 140 m",
         "",
         {"safety todo ", "photos todo ", "pipe todo ", "surroundings skipped "}},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(e.s.name, e.name);
        EXPECT_EQ(e.s.type, e.type);
        EXPECT_EQ(e.s.location, e.location);
        EXPECT_EQ(e.s.exposure, e.exposure);
        EXPECT_EQ(e.s.notes, "");
        QStringList plan;
        for (const PlanEntry& entry : e.s.plan)
            plan.append(entry.templateId + " " + enumName(entry.decision) + " " + entry.reason);
        EXPECT_EQ(plan, e.plan);
    }
    for (const Area& a : p.areas) EXPECT_EQ(a.notes, "");
}

// One record as expected: its template, label, whether complete, and its answers as the exact text
// of values().dump().
struct ExpectedRecord {
    const char* templateId;
    const char* label;
    bool complete;
    const char* values;  // compact JSON, real numbers written as such
};

TEST(ExampleProject, RecordsWithTheirAnswers) {
    const char* safety =
        R"({"access":"Y","live_pipes":"Y","ppe":"Y","overhead":"Y","safe_access":"Y"})";
    // Records per structure in stored order; as the values are compared as text, reals carry a
    // decimal point and keys stay in dump order, and the surface rows keep their own order r0, r5,
    // r1, where the number is the row's index in the template.
    const std::vector<std::pair<const char*, std::vector<ExpectedRecord>>> expected{
        {"P1",
         {{"safety", "", true, safety},
          {"photos", "", true, "{}"},
          {"geometry", "", true,
           R"({"equipment":["Level","Tape measure"],"ped_h":900.0,"ped_l":600.0,"ped_b":600.0,)"
           R"("plate_t":25.0,"plate_l":400.0,"plate_b":400.0,"top_level":"Checked",)"
           R"("tilt":"Checked","tilt_mm":2.0,"settlement":"N"})"},
          {"cracking", "Crack 1", true,
           R"({"vertical":"Y","horizontal":"N","diagonal":"N","map":"N","bolts":"Y",)"
           R"("location":"East face, top corner near bolt B2",)"
           R"("description":"Vertical crack running from bolt pocket","width":0.6,)"
           R"("length":380.0})"},
          {"cracking", "Crack 2", true,
           R"({"vertical":"N","horizontal":"Y","diagonal":"N","map":"N","bolts":"N",)"
           R"("location":"North face, mid height","width":0.15,"length":220.0})"},
          {"surface", "Defect area 1", true,
           R"({"location":"East face","defects":{"rows":[)"
           R"({"id":"r0","label":"Spalling","cells":{"present":"Y","severity":"Moderate"}},)"
           R"({"id":"r5","label":"Rust staining","cells":{"present":"Y","severity":"Minor"}},)"
           R"({"id":"r1","label":"Honeycombing","cells":{"present":"N"}}]}})"},
          {"schmidt", "Location 1", true,
           R"({"location":"North face, mid height","direction":"Horizontal",)"
           R"("readings":[38.0,40.0,36.0,41.0,39.0,37.0,52.0,40.0,38.0,39.0],)"
           R"("strength":32.0,"damage":"N"})"},
          {"anchor", "Bolt 1", true,
           R"({"corrosion":"Y","loose":"N","cracking":"Y","grout":"Cracked","dia":24.0,)"
           R"("projection":85.0,"condition":"Fair"})"}}},
        {"P2",
         {{"safety", "", true, safety},
          {"geometry", "", false, R"({"ped_h":900.0,"settlement":"N"})"}}},
        {"PS-04",
         {{"safety", "", true, safety},
          {"pipe", "", true, R"({"coating":"Moderate","cups":"Major","nitrile":"Required"})"}}},
    };
    const Project p = exampleProject();
    for (const auto& [name, records] : expected) {
        const Structure& s = structureNamed(p, name);
        // Count and order of records must match exactly, not just the set.
        ASSERT_EQ(s.records.size(), records.size()) << name;
        for (size_t i = 0; i < records.size(); ++i) {
            const TestRecord& r = s.records[i];
            const ExpectedRecord& e = records[i];
            SCOPED_TRACE(std::string(name) + " " + e.templateId + " " + e.label);
            EXPECT_EQ(r.templateId, e.templateId);
            EXPECT_EQ(r.templateVersion, 1);
            EXPECT_EQ(r.label, e.label);
            EXPECT_EQ(r.complete, e.complete);
            EXPECT_EQ(r.values().dump(), e.values);
        }
    }
}

TEST(ExampleProject, PhotoPlaceholdersOnlyOnP1) {
    const Project p = exampleProject();
    const Structure& p1 = structureNamed(p, "P1");
    const QString photoSet = recordOf(p1, "photos").id;
    const QString crack1 = recordOf(p1, "cracking", "Crack 1").id;
    // Nine placeholders on P1: eight for the photo set's blocks, with empty captions, and one for
    // Crack 1's photo with a caption.
    const std::vector<std::tuple<QString, const char*, const char*>> expected{
        {photoSet, "id", ""},
        {photoSet, "context", ""},
        {photoSet, "face1", ""},
        {photoSet, "face2", ""},
        {photoSet, "face3", ""},
        {photoSet, "face4", ""},
        {photoSet, "top", ""},
        {photoSet, "base", ""},
        {crack1, "photo", "0.6 mm at widest, card in frame"},
    };
    ASSERT_EQ(p1.photos.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const Photo& photo = p1.photos[i];
        const auto& [recordId, blockId, caption] = expected[i];
        SCOPED_TRACE(blockId);
        // No placeholder has a file yet.
        EXPECT_FALSE(photo.fileId.has_value());
        EXPECT_EQ(photo.recordId, recordId);
        EXPECT_EQ(photo.blockId, QString(blockId));
        EXPECT_EQ(photo.caption, caption);
    }
    EXPECT_TRUE(structureNamed(p, "P2").photos.empty());
    EXPECT_TRUE(structureNamed(p, "PS-04").photos.empty());
}

// Whether an answer has the stored shape its block kind asks for.
bool fitsBlock(const Block& b, const Json& answer) {
    // An option answer is a string that is one of the listed options.
    const auto isOption = [](const QStringList& options, const Json& v) {
        return v.is_string() && options.contains(QString::fromStdString(v.get<std::string>()));
    };
    // Yes, no and not applicable are stored as Y, N and NA.
    const auto isYesNoNa = [&](const Json& v) { return isOption({"Y", "N", "NA"}, v); };
    switch (b.kind) {
        case BlockKind::yesNoNa:
            return isYesNoNa(answer);
        case BlockKind::choice:
            return isOption(b.options, answer);
        case BlockKind::multi:
            // A multiple choice is a non-empty array, each element one of the options.
            return answer.is_array() && !answer.empty() &&
                   std::all_of(answer.begin(), answer.end(),
                               [&](const Json& v) { return isOption(b.options, v); });
        case BlockKind::number:
            // Numbers must be stored as JSON floats, so an integer such as 900 fails; this is why
            // the expected values write 900.0.
            return answer.is_number_float();
        case BlockKind::text:
            return answer.is_string() && !answer.get<std::string>().empty();
        case BlockKind::readings:
            // Readings are a non-empty array of floats.
            return answer.is_array() && !answer.empty() &&
                   std::all_of(answer.begin(), answer.end(),
                               [](const Json& v) { return v.is_number_float(); });
        case BlockKind::table: {
            // A table answer is an object with rows and nothing else; each row id is r and an
            // index, and for r5 the template's row 5 must exist and its text equal the row's
            // label.
            if (!answer.is_object() || answer.size() != 1 || !answer.contains("rows")) return false;
            for (const Json& row : answer["rows"]) {
                const QString id = QString::fromStdString(row.value("id", ""));
                const int index = id.mid(1).toInt();
                if (!id.startsWith('r') || index < 0 || index >= b.rows.size() ||
                    QString::fromStdString(row.value("label", "")) != b.rows[index])
                    return false;
                // Each cell key must be a column id; yes/no/NA and choice columns are checked, and
                // cells of other kinds pass as they are.
                for (const auto& [columnId, cell] : row["cells"].items()) {
                    const auto column =
                        std::find_if(b.columns.begin(), b.columns.end(), [&](const ColumnDef& c) {
                            return c.id == QString::fromStdString(columnId);
                        });
                    if (column == b.columns.end()) return false;
                    if (column->kind == CellKind::yesNoNa && !isYesNoNa(cell)) return false;
                    if (column->kind == CellKind::choice && !isOption(column->options, cell))
                        return false;
                }
            }
            return true;
        }
        default:  // headers, instructions and photos are never answered
            return false;
    }
}

TEST(ExampleProject, EveryRecordUsesABuiltInAndFitsItsForm) {
    const Project p = exampleProject();
    // Ids in the project plan, every structure plan and every record must all name built-in
    // templates.
    for (const QString& id : p.plan) EXPECT_TRUE(isBuiltInId(id)) << id.toStdString();
    for (const Structure* s : p.structures()) {
        for (const PlanEntry& entry : s->plan)
            EXPECT_TRUE(isBuiltInId(entry.templateId)) << entry.templateId.toStdString();
        for (const TestRecord& r : s->records) {
            ASSERT_TRUE(isBuiltInId(r.templateId)) << r.templateId.toStdString();
            EXPECT_EQ(r.templateVersion, 1);
            const TestTemplate& t = templateOf(r);
            // Each answer key must name a block of the record's template and have that block's
            // shape.
            for (const auto& [key, answer] : r.values().items()) {
                const Block* b = t.blockById(QString::fromStdString(key));
                ASSERT_NE(b, nullptr) << r.templateId.toStdString() << "/" << key;
                EXPECT_TRUE(fitsBlock(*b, answer)) << r.templateId.toStdString() << "/" << key;
            }
        }
        for (const Photo& photo : s->photos) {
            // A photo's record must be on the same structure, and its block in that record's
            // template must be a photo block.
            const auto record =
                std::find_if(s->records.begin(), s->records.end(),
                             [&](const TestRecord& r) { return r.id == photo.recordId; });
            ASSERT_NE(record, s->records.end());
            const Block* b = templateOf(*record).blockById(photo.blockId.value_or(""));
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->kind, BlockKind::photo);
        }
    }
}

TEST(ExampleProject, AnswersThatDriveTheFlags) {
    const Project p = exampleProject();
    // The lines of each record's results that need the engineer's attention.
    const std::vector<std::tuple<const char*, const char*, const char*, QStringList>> expected{
        {"P1", "safety", "", {}},
        {"P1", "geometry", "", {}},
        {"P1",
         "cracking",
         "Crack 1",
         {"Vertical cracks", "Cracks around anchor bolts", "Crack width"}},
        {"P1", "cracking", "Crack 2", {"Horizontal cracks"}},
        {"P1", "surface", "Defect area 1", {}},
        {"P1", "schmidt", "Location 1", {}},
        {"P1", "anchor", "Bolt 1", {"Corrosion", "Cracking around bolts"}},
        {"P2", "safety", "", {}},
        {"P2", "geometry", "", {}},
        {"PS-04", "safety", "", {}},
        {"PS-04", "pipe", "", {"Corrosion under pipe support (CUPS)"}},
    };
    for (const auto& [name, templateId, label, flagged] : expected) {
        const Structure& s = structureNamed(p, name);
        const TestRecord& r = recordOf(s, templateId, label);
        QStringList actual;
        // resultsFor takes the structure's exposure, B1 for P1 and empty for PS-04, and the
        // flagged labels are kept in result order.
        for (const ResultLine& line : resultsFor(templateOf(r), r, s.exposure))
            if (line.level == LineLevel::flag) actual.append(line.label);
        EXPECT_EQ(actual, flagged) << name << " " << templateId << " " << label;
        // flagCount must equal the number of flag lines.
        EXPECT_EQ(flagCount(templateOf(r), r, s.exposure), actual.size()) << name << templateId;
    }

    // The hammer's readings have one far off, which the series drops.
    const TestRecord& schmidt = recordOf(structureNamed(p, "P1"), "schmidt", "Location 1");
    const auto readings = schmidt.values()["readings"].get<std::vector<double>>();
    // Of the ten readings only 52 is dropped by the series rule.
    EXPECT_EQ(reduceSeries(readings, SeriesCalc::astmC805).dropped, std::vector<double>{52.0});
}

TEST(ExampleProject, EachCallIsFreshAndIndependent) {
    Project first = exampleProject();
    const Project second = exampleProject();

    const QStringList a = allIds(first);
    const QStringList b = allIds(second);
    // 1 project, 2 areas, 3 structures, 12 records (8 on P1, 2 each on P2 and PS-04) and 9 photos
    // on P1: 27 ids.
    EXPECT_EQ(a.size(), 1 + 2 + 3 + 12 + 9);
    QSet<QString> seen;
    // All 54 ids of both calls are checked together, so none repeats within a project or between
    // the two.
    for (const QString& id : a + b) {
        EXPECT_FALSE(seen.contains(id)) << id.toStdString();
        seen.insert(id);
    }

    Structure& p1 = structureNamed(first, "P1");
    // Only the first project's P1 is changed.
    recordOf(p1, "safety").values()["access"] = "N";
    p1.photos[0].caption = "changed";
    EXPECT_EQ(recordOf(structureNamed(second, "P1"), "safety").values()["access"], "Y");
    EXPECT_EQ(structureNamed(second, "P1").photos[0].caption, "");
    // P2 and PS-04 of the same project must keep Y, so equal safety answers on the three
    // structures are not one shared value.
    for (const char* other : {"P2", "PS-04"})
        EXPECT_EQ(recordOf(structureNamed(first, other), "safety").values()["access"], "Y")
            << other;
}

TEST(ExampleProject, SurvivesItsDocumentForm) {
    const Project p = exampleProject();
    // Writing the project to text and reading it back gives an equal project.
    EXPECT_EQ(projectFromDocument(projectDocumentText(p)), p);
}

}  // namespace
}  // namespace kestrova
