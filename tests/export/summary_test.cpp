/*
 * Checks the Markdown summary that buildSummary makes from a project by comparing its whole text
 * against the expected lines. Each test builds a Project, gets its sources from the fixture's
 * state through JobSources::of, and compares the result exactly. The project is either the bundled
 * example, an empty one, or one put together by hand to cover unusual cases. The optional third
 * argument, a PhotoPaths map, is also exercised: photos that have a mapped path are named by it,
 * and all others keep their default wording.
 */
#include <gtest/gtest.h>

#include "app_state/app_state.h"
#include "demo/demo.h"
#include "export/photo_paths.h"
#include "export/summary.h"
#include "export_fixture.h"
#include "support/printers.h"

namespace kestrova {
namespace {

using SummaryTest = testing::StateFixture;

// The example job as its summary must read, line by line.
const char* const kExampleSummary[] = {
    "# Kestrova: EX-001 · Pipe rack pedestals (example)",
    "",
    "- Client: Example Energy Pty Ltd",
    "- Site: 1 Example Road, Altona VIC",
    "- Inspection date: 05/03/2025",
    "- Engineer: Your name",
    "- Weather: Fine, 18 °C",
    "- Equipment: Proceq Original Schmidt N s/n 12345 (calibrated 03/2026); Hilti PS 300 "
    "Ferroscan s/n 67890; Crack comparator card, level, tape",
    "- Areas: 2; structures: 3",
    "- Planned tests: 17; done 10; not done with reason 1; skipped 1; still open 5",
    "",
    "## Items flagged for attention (7)",
    "",
    "- Pipe rack 1 / P1 / Check for cracking · Crack 1: Vertical cracks = Yes",
    "- Pipe rack 1 / P1 / Check for cracking · Crack 1: Cracks around anchor bolts = Yes",
    "- Pipe rack 1 / P1 / Check for cracking · Crack 1: Crack width = 0.6 mm (Major (> 0.5 mm))",
    "- Pipe rack 1 / P1 / Check for cracking · Crack 2: Horizontal cracks = Yes",
    "- Pipe rack 1 / P1 / Anchor bolt inspection · Bolt 1: Corrosion = Yes",
    "- Pipe rack 1 / P1 / Anchor bolt inspection · Bolt 1: Cracking around bolts = Yes",
    "- Line 12 supports / PS-04 / Pipe condition: Corrosion under pipe support (CUPS) = Major",
    "",
    "## Pipe rack 1",
    "",
    "### P1 (Concrete pedestal)",
    "Location: Grid A/1  ",
    "Exposure classification (AS 3600): B1  ",
    "",
    "- [x] Safety check: Done",
    "- [x] Photo set: Done",
    "- [x] Geometry and alignment: Done",
    "- [x] Check for cracking: Done",
    "- [x] Surface condition: Done",
    "- [x] Schmidt hammer: Done",
    "- [x] Anchor bolt inspection: Done",
    "",
    "#### Safety check",
    "- Confirm access permission: Yes",
    "- Check working around live pipes: Yes",
    "- Wear PPE (helmet, boots, hi-vis, gloves): Yes",
    "- Check overhead hazards: Yes",
    "- Ensure safe access around structure: Yes",
    "",
    "#### Photo set",
    "Photos only.",
    "- Photo (Structure ID): example photo (no file)",
    "- Photo (Context): example photo (no file)",
    "- Photo (Side face 1 (north)): example photo (no file)",
    "- Photo (Side face 2 (east)): example photo (no file)",
    "- Photo (Side face 3 (south)): example photo (no file)",
    "- Photo (Side face 4 (west)): example photo (no file)",
    "- Photo (Top face and base plate): example photo (no file)",
    "- Photo (Base and ground interface): example photo (no file)",
    "",
    "#### Geometry and alignment",
    "- Equipment used: Level, Tape measure",
    "- Height: 900 mm",
    "- Pedestal dimensions: Length: 600 mm",
    "- Pedestal dimensions: Breadth: 600 mm",
    "- Thickness: 25 mm",
    "- Anchor plate dimensions: Length: 400 mm",
    "- Anchor plate dimensions: Breadth: 400 mm",
    "- Top level of pedestal: Checked",
    "- Tilt of pedestal: Checked",
    "- Tilt measured: 2 mm/m",
    "- Settlement observed: No",
    "",
    "#### Check for cracking · Crack 1",
    "- Vertical cracks: Yes **FLAG**",
    "- Horizontal cracks: No",
    "- Diagonal cracks: No",
    "- Map cracking: No",
    "- Cracks around anchor bolts: Yes **FLAG**",
    "- Crack location: East face, top corner near bolt B2",
    "- Crack description: Vertical crack running from bolt pocket",
    "- Crack width: 0.6 mm (Major (> 0.5 mm)) **FLAG**",
    "- Crack length: 380 mm",
    "- Photo (Crack close-up): example photo (no file) - 0.6 mm at widest, card in frame",
    "",
    "#### Check for cracking · Crack 2",
    "- Vertical cracks: No",
    "- Horizontal cracks: Yes **FLAG**",
    "- Diagonal cracks: No",
    "- Map cracking: No",
    "- Cracks around anchor bolts: No",
    "- Crack location: North face, mid height",
    "- Crack width: 0.15 mm (Minor (< 0.2 mm))",
    "- Crack length: 220 mm",
    "",
    "#### Surface condition · Defect area 1",
    "- Location of defects: East face",
    "- Defects: Spalling: Present: Yes · Severity: Moderate",
    "- Defects: Honeycombing: Present: No",
    "- Defects: Rust staining: Present: Yes · Severity: Minor",
    "",
    "#### Schmidt hammer · Location 1",
    "- Location of test: North face, mid height",
    "- Impact direction: Horizontal",
    "- Rebound readings: 38, 40, 36, 41, 39, 37, 52, 40, 38, 39 (10 readings)",
    "- Readings dropped: 52 (More than 6 from the mean)",
    "- Average value: 38.67",
    "- Estimated concrete strength: 32 MPa (OK for exposure B1 (min 32 MPa))",
    "- Any damage to concrete (post-test): No",
    "",
    "#### Anchor bolt inspection · Bolt 1",
    "- Corrosion: Yes **FLAG**",
    "- Looseness: No",
    "- Cracking around bolts: Yes **FLAG**",
    "- Grout condition: Cracked",
    "- Bolt diameter: 24 mm",
    "- Bolt projection: 85 mm",
    "- Condition of bolt: Fair",
    "",
    "### P2 (Concrete pedestal)",
    "Location: Grid A/2  ",
    "Exposure classification (AS 3600): B1  ",
    "",
    "- [x] Safety check: Done",
    "- [ ] Photo set: Not started",
    "- [ ] Geometry and alignment: In progress",
    "- [ ] Check for cracking: Not started",
    "- [ ] Surface condition: Not started",
    "- [x] Concrete scanner: Not done (reason given): Scanner battery flat; return visit",
    "",
    "#### Safety check",
    "- Confirm access permission: Yes",
    "- Check working around live pipes: Yes",
    "- Wear PPE (helmet, boots, hi-vis, gloves): Yes",
    "- Check overhead hazards: Yes",
    "- Ensure safe access around structure: Yes",
    "",
    "#### Geometry and alignment (not marked complete)",
    "- Height: 900 mm",
    "- Settlement observed: No",
    "",
    "## Line 12 supports",
    "",
    "### PS-04 (Pipe support)",
    "Location: Line 12, chainage 140 m  ",
    "",
    "- [x] Safety check: Done",
    "- [ ] Photo set: Not started",
    "- [x] Pipe condition: Done",
    "- [x] Surrounding environment: Skipped",
    "",
    "#### Safety check",
    "- Confirm access permission: Yes",
    "- Check working around live pipes: Yes",
    "- Wear PPE (helmet, boots, hi-vis, gloves): Yes",
    "- Check overhead hazards: Yes",
    "- Ensure safe access around structure: Yes",
    "",
    "#### Pipe condition",
    "- Pipe coating defects: Moderate",
    "- Corrosion under pipe support (CUPS): Major **FLAG**",
    "- Nitrile rubber replacement: Required",
    "",
};

// Appends a newline after every line, so the result always ends in one. A list that ends with an
// empty string therefore ends in two newlines, which matches a summary whose last section closes
// with a blank line.
QString joinLines(std::initializer_list<const char*> lines) {
    QString text;
    for (const char* line : lines) text += QString::fromUtf8(line) + '\n';
    return text;
}

// Renders the bundled example job and compares it with kExampleSummary. It then repeats the render
// with the job's photo map to show that the map has no effect when no photo has a file.
TEST_F(SummaryTest, ExampleJobReadsLineByLine) {
    Project example = exampleProject();
    // Fixes the visit date so the output doesn't vary. The summary prints it day first as
    // 05/03/2025, and the 09:30 time of day does not appear.
    example.visitDate = DateTime::fromFields(2025, 3, 5, 9, 30);

    QString expected;
    // Built the same way as joinLines. Because the table ends with an empty string, the expected
    // text ends in a blank line.
    for (const char* line : kExampleSummary) expected += QString::fromUtf8(line) + '\n';
    const QString text = buildSummary(JobSources::of(*state, example), example);
    // Line by line first, so that a failure names the line.
    const QStringList got = text.split('\n');
    const QStringList want = expected.split('\n');
    // Compares only the lines both texts share; a difference in line count is left to the
    // whole-text check below. ASSERT stops at the first mismatch, so one shifted line doesn't
    // report every line after it.
    for (qsizetype i = 0; i < std::min(got.size(), want.size()); ++i)
        ASSERT_EQ(got[i], want[i]) << "line " << i + 1;
    EXPECT_EQ(text, expected);
    EXPECT_EQ(text.toUtf8(), expected.toUtf8());

    // None of its photos has a file: the photo map of an export changes nothing.
    const PhotoPaths paths = photoPaths(JobSources::of(*state, example), example);
    EXPECT_TRUE(paths.empty());
    // Passing the empty map must give exactly the text built without one.
    EXPECT_EQ(buildSummary(JobSources::of(*state, example), example, &paths), expected);
}

// In an empty project every missing header field prints as "-" and every count is zero. The
// flagged section still appears, reading "None.". No Weather or Equipment lines appear, so those
// header lines are dropped when they have no value.
TEST_F(SummaryTest, ProjectWithNoAreas) {
    Project p;
    // Clearing the date is what makes "Inspection date" print "-".
    p.visitDate.reset();
    EXPECT_EQ(buildSummary(JobSources::of(*state, p), p),
              joinLines({
                  "# Kestrova: Untitled project",
                  "",
                  "- Client: -",
                  "- Site: -",
                  "- Inspection date: -",
                  "- Engineer: -",
                  "- Areas: 0; structures: 0",
                  "- Planned tests: 0; done 0; not done with reason 0; "
                  "skipped 0; still open 0",
                  "",
                  "## Items flagged for attention (0)",
                  "",
                  "None.",
                  "",
              }));
    p.jobNumber = "  ";  // blanks only count as empty
    // The heading still falls back to "Untitled project" and does not show the spaces.
    EXPECT_TRUE(
        buildSummary(JobSources::of(*state, p), p).startsWith("# Kestrova: Untitled project\n"));
}

// One unnamed area holds one unnamed structure with several odd cases: a plan entry whose template
// id has no template, records with no values, a record of that unknown template, photos with an
// unknown block or no file, and multi-line equipment and notes.
TEST_F(SummaryTest, DetailsPlanMarksRecordsAndPhotos) {
    Project p;
    p.name = "Tank farm";
    p.client = "Client Co";
    p.visitDate = DateTime::fromFields(2024, 11, 2);
    // Equipment lines are joined into one header line with "; ", giving "Level; Tape; Card".
    p.equipment = "Level\nTape\nCard";
    // Site notes keep their line break, so "Ask for key" sits on its own line under the Site notes
    // item.
    p.notes = "Gate 3 locked\nAsk for key";
    // Without a name the section heading falls back to "## Area". The flagged item's path,
    // however, starts with the empty name itself, giving "-  / ".
    Area& area = p.areas.append(Area{});  // no name
    area.notes = "Behind the tanks";
    Structure& s = area.structures.append(Structure{});
    // An unnamed structure is called "(unnamed wall)", its type in lower case, and its heading
    // adds the type in brackets.
    s.type = "Wall";
    s.notes = "Leaning";
    // Plan status comes from the records as well as the decision. Counted through: cracking is
    // done because Crack 2 is complete; tap and gone have only incomplete records; scanner is
    // skipped and surroundings is left with a reason. That gives planned 5, done 1, with reason 1,
    // skipped 1, still open 2.
    s.plan.append(PlanEntry{"cracking", PlanDecision::todo, ""});
    // The Tap hammer sounding line shows only "In progress", not this reason.
    s.plan.append(PlanEntry{"tap", PlanDecision::todo, "stored but never shown"});
    // A skipped entry prints its reason after "Skipped: ".
    s.plan.append(PlanEntry{"scanner", PlanDecision::skipped, "no scanner"});
    // With an empty reason the line ends at "Not done (reason given)". In the example job the
    // reason follows after a colon.
    s.plan.append(PlanEntry{"surroundings", PlanDecision::leftWithReason, ""});
    // An id with no template is listed under its raw id "gone", and it still counts as still open.
    s.plan.append(PlanEntry{"gone", PlanDecision::todo, ""});

    TestRecord& crack = s.records.append(TestRecord{});
    crack.templateId = "cracking";
    crack.label = "Crack 1";
    // A width of 0.7 falls in the "Major (> 0.5 mm)" band, so it is flagged both in the attention
    // list and in the record's own lines. The record is not complete, and its heading says so.
    crack.values() = Json::parse(R"({"width": 0.7})");
    TestRecord& empty = s.records.append(TestRecord{});
    empty.templateId = "cracking";
    empty.label = "Crack 2";
    // Complete but with no values, this record prints "No entries.". Its completeness alone makes
    // the cracking plan entry Done, even though Crack 1 is incomplete.
    empty.complete = true;
    // Neither this record nor its photo ofOrphan appears anywhere in the expected details.
    TestRecord& orphan = s.records.append(TestRecord{});  // template never merged
    orphan.templateId = "gone";
    orphan.values() = Json::parse(R"({"x": 1})");
    TestRecord& photosOnly = s.records.append(TestRecord{});
    // No values and not complete, so its section reads "(not marked complete)" and "Photos only.",
    // followed by its photos.
    photosOnly.templateId = "tap";

    Photo& filed = s.photos.append(Photo{});
    filed.fileId = "f1";
    filed.recordId = photosOnly.id;
    // A block id the template knows gives the labelled line "Photo (Hollow areas marked)". A file
    // with no mapped path is named "photo", and the caption follows after " - ".
    filed.blockId = "photo";
    filed.caption = "hollow at base";
    Photo& unknownBlock = s.photos.append(Photo{});
    unknownBlock.fileId = "f2";
    unknownBlock.recordId = photosOnly.id;
    // An unknown block id drops the label, so the line reads "- Photo: photo".
    unknownBlock.blockId = "nope";
    // With no record this photo goes under "General photos".
    Photo& general = s.photos.append(Photo{});
    general.fileId = "f3";
    // No file id, so it is written as "example photo (no file)" with its caption.
    Photo& example = s.photos.append(Photo{});
    example.caption = "placeholder";
    Photo& ofOrphan = s.photos.append(Photo{});
    ofOrphan.fileId = "f4";
    ofOrphan.recordId = orphan.id;

    const QString expected = joinLines({
        "# Kestrova: Tank farm",
        "",
        "- Client: Client Co",
        "- Site: -",
        "- Inspection date: 02/11/2024",
        "- Engineer: -",
        "- Equipment: Level; Tape; Card",
        "- Areas: 1; structures: 1",
        "- Planned tests: 5; done 1; not done with reason 1; skipped 1; still open 2",
        "- Site notes: Gate 3 locked",
        "Ask for key",
        "",
        "## Items flagged for attention (1)",
        "",
        // The item starts with the empty area name.
        "-  / (unnamed wall) / Check for cracking · Crack 1: Crack width = 0.7 mm (Major (> 0.5 "
        "mm))",
        "",
        "## Area",
        "Behind the tanks",
        "",
        "### (unnamed wall) (Wall)",
        "Notes: Leaning  ",
        "",
        "- [x] Check for cracking: Done",
        "- [ ] Tap hammer sounding: In progress",
        "- [x] Concrete scanner: Skipped: no scanner",
        "- [x] Surrounding environment: Not done (reason given)",
        "- [ ] gone: In progress",
        "",
        "#### Check for cracking · Crack 1 (not marked complete)",
        "- Crack width: 0.7 mm (Major (> 0.5 mm)) **FLAG**",
        "",
        "#### Check for cracking · Crack 2",
        "No entries.",
        "",
        "#### Tap hammer sounding (not marked complete)",
        "Photos only.",
        "- Photo (Hollow areas marked): photo - hollow at base",
        "- Photo: photo",
        "",
        "#### General photos",
        "- photo",
        "- example photo (no file) - placeholder",
        "",
    });
    EXPECT_EQ(buildSummary(JobSources::of(*state, p), p), expected);

    // With the paths of an export, photos that have one are named by it.
    PhotoPaths paths;
    // Only filed and general get paths, so unknownBlock still prints "photo". Paths are looked up
    // per photo id.
    paths.insert(filed.id, "photos/Untitled/(unnamed wall)/01 x.jpg");
    paths.insert(general.id, "photos/Untitled/(unnamed wall)/03 General.jpg");
    const QString mapped = buildSummary(JobSources::of(*state, p), p, &paths);
    EXPECT_TRUE(mapped.contains(
        "- Photo (Hollow areas marked): photos/Untitled/(unnamed wall)/01 x.jpg - hollow at base\n"
        "- Photo: photo\n"));
    EXPECT_TRUE(
        mapped.contains("#### General photos\n- photos/Untitled/(unnamed wall)/03 "
                        "General.jpg\n- example photo (no file) - placeholder\n"));
}

}  // namespace
}  // namespace kestrova
