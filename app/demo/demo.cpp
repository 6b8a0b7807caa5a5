/*
 * Builds the sample job in memory: one project with two areas and three structures, each given a
 * to-do plan and test records whose values are keyed by field id. Each helper appends to a model's
 * list and fills in the element in place through the returned reference, so a fill function works
 * on the structure just appended. P1 gets a full set of records plus photo placeholders. P2 gets
 * an unfinished geometry record and a plan entry left with a reason. PS-04 gets a skipped plan
 * entry. The photo placeholders come from the built-in photos template, looked up by id.
 */
#include "demo/demo.h"

#include <initializer_list>
#include <stdexcept>
#include <utility>

#include "templates/templates.h"

namespace kestrova {
namespace {

Structure& addStructure(Area& area, const QString& name, const QString& type,
                        const QString& location, const QString& exposure) {
    // append returns a reference to the new element, which the following lines fill in.
    Structure& s = area.structures.append(Structure{});
    s.name = name;
    s.type = type;
    s.location = location;
    s.exposure = exposure;
    return s;
}

void planToDo(Structure& s, std::initializer_list<const char*> templateIds) {
    // Each id becomes a to-do entry with an empty reason.
    for (const char* id : templateIds) s.plan.append(PlanEntry{id, PlanDecision::todo, ""});
}

// complete defaults to true; only P2's geometry record passes false.
TestRecord& addRecord(Structure& s, const QString& templateId, const QString& label, Json values,
                      bool complete = true) {
    TestRecord& r = s.records.append(TestRecord{});
    r.templateId = templateId;
    // Every demo record claims version 1 of its template.
    r.templateVersion = 1;
    r.label = label;
    r.values() = std::move(values);
    r.complete = complete;
    return r;
}

// A photo entry with no image file, shown as a placeholder.
void addPlaceholder(Structure& s, const TestRecord& record, const QString& blockId,
                    const QString& caption = {}) {
    Photo& p = s.photos.append(Photo{});
    p.fileId = std::nullopt;
    // Tied to the record it illustrates and to that record's block by id.
    p.recordId = record.id;
    p.blockId = blockId;
    p.caption = caption;
}

Json safetyAnswers() {
    // Answers "Y" to each of the five safety questions, keyed by field id.
    Json values = Json::object();
    for (const char* id : {"access", "live_pipes", "ppe", "overhead", "safe_access"})
        values[id] = "Y";
    return values;
}

// One row of a form table: its own id, a label, and cells keyed by column.
Json tableRow(const char* id, const char* label, Json cells) {
    Json row = Json::object();
    row["id"] = id;
    row["label"] = label;
    row["cells"] = std::move(cells);
    return row;
}

// Linear search of the built-in list; throws logic_error when the id is absent, since the
// placeholders cannot be laid out without it.
const TestTemplate& builtIn(const QString& id) {
    for (const TestTemplate& t : builtInTemplates())
        if (t.id == id) return t;
    throw std::logic_error("missing built-in template " + id.toStdString());
}

void fillP1(Structure& s) {
    // Seven to-do entries; each of them gets at least one record below.
    planToDo(s, {"safety", "photos", "geometry", "cracking", "surface", "schmidt", "anchor"});

    addRecord(s, "safety", "", safetyAnswers());
    const TestRecord& photoSet = addRecord(s, "photos", "", Json::object());
    addRecord(s, "geometry", "",
              {{"equipment", Json::array({"Level", "Tape measure"})},
               {"ped_h", 900.0},
               {"ped_l", 600.0},
               {"ped_b", 600.0},
               {"plate_t", 25.0},
               {"plate_l", 400.0},
               {"plate_b", 400.0},
               {"top_level", "Checked"},
               {"tilt", "Checked"},
               {"tilt_mm", 2.0},
               {"settlement", "N"}});
    // Kept so a placeholder photo can be attached to it afterwards.
    const TestRecord& crack1 =
        addRecord(s, "cracking", "Crack 1",
                  {{"vertical", "Y"},
                   {"horizontal", "N"},
                   {"diagonal", "N"},
                   {"map", "N"},
                   {"bolts", "Y"},
                   {"location", "East face, top corner near bolt B2"},
                   {"description", "Vertical crack running from bolt pocket"},
                   {"width", 0.6},
                   {"length", 380.0}});
    addRecord(s, "cracking", "Crack 2",
              {{"vertical", "N"},
               {"horizontal", "Y"},
               {"diagonal", "N"},
               {"map", "N"},
               {"bolts", "N"},
               {"location", "North face, mid height"},
               {"width", 0.15},
               {"length", 220.0}});
    // Row ids need not run in order; the Honeycombing row answers only "present" with "N" and has
    // no severity.
    Json rows = Json::array();
    rows.push_back(tableRow("r0", "Spalling", {{"present", "Y"}, {"severity", "Moderate"}}));
    rows.push_back(tableRow("r5", "Rust staining", {{"present", "Y"}, {"severity", "Minor"}}));
    rows.push_back(tableRow("r1", "Honeycombing", {{"present", "N"}}));
    Json defects = Json::object();
    defects["rows"] = std::move(rows);
    addRecord(s, "surface", "Defect area 1",
              {{"location", "East face"}, {"defects", std::move(defects)}});
    // Ten rebound readings, one of them 52 against the others' 36 to 41.
    addRecord(
        s, "schmidt", "Location 1",
        {{"location", "North face, mid height"},
         {"direction", "Horizontal"},
         {"readings", Json::array({38.0, 40.0, 36.0, 41.0, 39.0, 37.0, 52.0, 40.0, 38.0, 39.0})},
         {"strength", 32.0},
         {"damage", "N"}});
    addRecord(s, "anchor", "Bolt 1",
              {{"corrosion", "Y"},
               {"loose", "N"},
               {"cracking", "Y"},
               {"grout", "Cracked"},
               {"dia", 24.0},
               {"projection", 85.0},
               {"condition", "Fair"}});

    // One placeholder per photo the photo set asks for, in form order.
    for (const Block& b : builtIn("photos").blocks)
        if (b.kind == BlockKind::photo) addPlaceholder(s, photoSet, b.id);
    // Attached to the first crack under block id "photo", with a caption.
    addPlaceholder(s, crack1, "photo", "0.6 mm at widest, card in frame");
}

void fillP2(Structure& s) {
    planToDo(s, {"safety", "photos", "geometry", "cracking", "surface"});
    // Left with its reason, unlike the skipped entry of PS-04, which has none.
    s.plan.append(
        PlanEntry{"scanner", PlanDecision::leftWithReason, "Scanner battery flat; return visit"});

    addRecord(s, "safety", "", safetyAnswers());
    // Incomplete, with only two of geometry's values filled in.
    addRecord(s, "geometry", "", {{"ped_h", 900.0}, {"settlement", "N"}}, false);
}

void fillPs04(Structure& s) {
    planToDo(s, {"safety", "photos", "pipe"});
    // Skipped with an empty reason.
    s.plan.append(PlanEntry{"surroundings", PlanDecision::skipped, ""});

    addRecord(s, "safety", "", safetyAnswers());
    addRecord(s, "pipe", "", {{"coating", "Moderate"}, {"cups", "Major"}, {"nitrile", "Required"}});
}

}  // namespace

Project exampleProject() {
    Project p;
    p.name = "Pipe rack pedestals (example)";
    p.jobNumber = "EX-001";
    p.client = "Example Energy Pty Ltd";
    p.site = "1 Example Road, Altona VIC";
    p.engineer = "Your name";
    // Dated at the moment of the call, so the sample's visit date moves with each build.
    p.visitDate = DateTime::now();
    p.weather = "Fine, 18 °C";
    p.equipment =
        "Proceq Original Schmidt N s/n 12345 (calibrated 03/2026)\n"
        "Hilti PS 300 Ferroscan s/n 67890\n"
        "Crack comparator card, level, tape";
    // The project's own plan names five template ids, beside each structure's plan.
    p.plan = {"safety", "photos", "geometry", "cracking", "surface"};

    Area& rack = p.areas.append(Area{});
    rack.name = "Pipe rack 1";
    fillP1(addStructure(rack, "P1", "Concrete pedestal", "Grid A/1", "B1"));
    fillP2(addStructure(rack, "P2", "Concrete pedestal", "Grid A/2", "B1"));

    Area& line = p.areas.append(Area{});
    line.name = "Line 12 supports";
    // PS-04 has an empty exposure.
    fillPs04(addStructure(line, "PS-04", "Pipe support", "Line 12, chainage 140 m", ""));
    return p;
}

}  // namespace kestrova
