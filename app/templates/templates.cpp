/*
 * Builds the fixed set of built-in inspection forms, each a TestTemplate holding an ordered list
 * of Blocks. Small builder functions create one Block or ColumnDef of a given kind and fill only
 * the fields that kind uses. form wraps a list of blocks with the template's own fields, and each
 * form function lists its blocks in order. builtInTemplates builds all eleven forms once, on its
 * first call, and builtInIds and isBuiltInId are derived from that same list, so the ids follow
 * the forms' order.
 */
#include "templates/templates.h"

#include <optional>
#include <utility>

namespace kestrova {
namespace {

using Flag = std::optional<QString>;

// Every builder starts here. The kind and id go to the Block constructor and only the label is set
// afterwards, so every other field keeps the value that constructor gives it unless the calling
// builder sets it.
Block block(BlockKind kind, const QString& id, const QString& label) {
    Block b(kind, id);
    b.label = label;
    return b;
}

// A header block carries only an id and a label. The forms place it ahead of the blocks it names,
// as h_ped comes before ped_h, ped_l and ped_b.
Block h(const QString& id, const QString& label) {
    return block(BlockKind::header, id, label);
}

// flag names the answer stored as flagAnswer. The forms pass "N" or "Y", and the default leaves
// flagAnswer empty.
Block yn(const QString& id, const QString& label, Flag flag = std::nullopt) {
    Block b = block(BlockKind::yesNoNa, id, label);
    b.flagAnswer = std::move(flag);
    return b;
}

// The options are copied in the order given. When a flag is passed it is one of those option
// strings, as "Irregular reo" in the scanner's detect block and "Major" in both of the pipe form's
// severity choices.
Block choice(const QString& id, const QString& label, const QStringList& options,
             Flag flag = std::nullopt) {
    Block b = block(BlockKind::choice, id, label);
    b.options = options;
    b.flagAnswer = std::move(flag);
    return b;
}

// Takes no flag, unlike choice, so a multi block's flagAnswer keeps the value the Block
// constructor gave it.
Block multi(const QString& id, const QString& label, const QStringList& options) {
    Block b = block(BlockKind::multi, id, label);
    b.options = options;
    return b;
}

// The optional checks and guidance of a number block.
struct NumberChecks {
    // Copied into flagAbove; left empty, no upper limit is set. The forms fill these fields with
    // designated initializers, which C++ requires in declaration order, so reordering the fields
    // breaks calls such as {.above = ..., .help = ...}.
    std::optional<double> above;
    // Each entry holds an optional bound, a label and a flag. In cracking the bounds rise from 0.2
    // to 0.5, and the last band has no bound and is the only one with its flag set.
    std::vector<Band> bands;
    // Pairs of exposure class name and minimum value, copied into minByExposure.
    std::vector<ExposureMinimum> byExposure;
    QString help;
    // Only cracking's width block sets this; every other number block stays not required.
    bool required = false;
};

// Takes the checks by value so the vectors and help text can be moved in. A call with no checks,
// as for ped_h, leaves the block with no upper limit, no bands, no minima, no help and not
// required.
Block num(const QString& id, const QString& label, const QString& unit, NumberChecks checks = {}) {
    Block b = block(BlockKind::number, id, label);
    b.unit = unit;
    b.flagAbove = checks.above;
    b.bands = std::move(checks.bands);
    b.minByExposure = std::move(checks.byExposure);
    b.help = std::move(checks.help);
    b.required = checks.required;
    return b;
}

// count goes to readingsCount and calc to the block's calc. The one use, in schmidt, passes 10
// with its SeriesCalc and marks the block required.
Block readings(const QString& id, const QString& label, int count, SeriesCalc calc,
               const QString& help, bool required) {
    Block b = block(BlockKind::readings, id, label);
    b.readingsCount = count;
    b.calc = calc;
    b.help = help;
    b.required = required;
    return b;
}

// Builds a table column the same way block builds a block: kind and id go to the ColumnDef
// constructor, then the label and options are set. Only choice columns pass options; other kinds
// get the empty default.
ColumnDef column(const QString& id, CellKind kind, const QString& label,
                 const QStringList& options = {}) {
    ColumnDef c(kind, id);
    c.label = label;
    c.options = options;
    return c;
}

// rows and columns are stored as given. Both forms that use a table, tap and surface, pass
// allowAddRows as true.
Block table(const QString& id, const QString& label, const QStringList& rows,
            std::vector<ColumnDef> columns, bool allowAddRows) {
    Block b = block(BlockKind::table, id, label);
    b.rows = rows;
    b.columns = std::move(columns);
    b.allowAddRows = allowAddRows;
    return b;
}

// multiline defaults to false. Only notes and the surroundings description pass true.
Block text(const QString& id, const QString& label, bool multiline = false) {
    Block b = block(BlockKind::text, id, label);
    b.multiline = multiline;
    return b;
}

// help may be empty; face1 to face4 and base in the photos form are given none.
Block photo(const QString& id, const QString& label, const QString& help = {}) {
    Block b = block(BlockKind::photo, id, label);
    b.help = help;
    return b;
}

// Each call builds a new block with the id notes. Every form except photos and surroundings ends
// with one.
Block notes() {
    return text("notes", "Notes", true);
}

// Every template made here gets version 1, builtIn true and archived false. repeatable follows
// instanceLabel. Four forms pass a label (cracking, surface, schmidt and anchor) and are
// repeatable; the others pass nothing and are not.
TestTemplate form(const QString& id, const QString& name, const QString& description,
                  std::vector<Block> blocks, const QString& instanceLabel = {}) {
    TestTemplate t;
    t.id = id;
    t.name = name;
    t.version = 1;
    t.description = description;
    t.repeatable = !instanceLabel.isEmpty();
    t.instanceLabel = instanceLabel;
    t.blocks = std::move(blocks);
    t.builtIn = true;
    t.archived = false;
    return t;
}

// Three of the five questions flag the answer "N". live_pipes, overhead and the notes carry no
// flag.
TestTemplate safety() {
    return form("safety", "Safety check", "Before starting work at each structure.",
                {
                    yn("access", "Confirm access permission", "N"),
                    yn("live_pipes", "Check working around live pipes"),
                    yn("ppe", "Wear PPE (helmet, boots, hi-vis, gloves)", "N"),
                    yn("overhead", "Check overhead hazards"),
                    yn("safe_access", "Ensure safe access around structure", "N"),
                    notes(),
                });
}

// Eight photo blocks with ids unique within the form, and no notes block.
TestTemplate photos() {
    return form("photos", "Photo set", "Standard photos so no shot is missed.",
                {
                    photo("id", "Structure ID", "Tag, grid marker or chalked ID in frame"),
                    photo("context", "Context", "Structure and surroundings, showing location"),
                    photo("face1", "Side face 1 (north)"),
                    photo("face2", "Side face 2 (east)"),
                    photo("face3", "Side face 3 (south)"),
                    photo("face4", "Side face 4 (west)"),
                    photo("top", "Top face and base plate", "Grout pad and anchor bolts"),
                    photo("base", "Base and ground interface"),
                });
}

// checked is shared by top_level and tilt, so both offer the same two options. tilt_mm is the only
// block in these forms with an upper limit, and its help text states that limit.
TestTemplate geometry() {
    const QStringList checked{"Checked", "N/A"};
    return form(
        "geometry", "Geometry and alignment",
        "General visual inspection: dimensions, level and tilt.",
        {
            multi("equipment", "Equipment used",
                  {"Level", "Tape measure", "Laser distance meter", "Digital inclinometer"}),
            h("h_ped", "Pedestal dimensions"),
            num("ped_h", "Height", "mm"),
            num("ped_l", "Length", "mm"),
            num("ped_b", "Breadth", "mm"),
            h("h_plate", "Anchor plate dimensions"),
            num("plate_t", "Thickness", "mm"),
            num("plate_l", "Length", "mm"),
            num("plate_b", "Breadth", "mm"),
            h("h_level", "Level and tilt"),
            choice("top_level", "Top level of pedestal", checked),
            choice("tilt", "Tilt of pedestal", checked),
            num("tilt_mm", "Tilt measured", "mm/m",
                {.above = 5.0,
                 .help = "Flags above 5 mm/m (1 in 200), a typical tolerance; edit to suit"}),
            text("tilt_dir", "Tilt direction"),
            yn("settlement", "Settlement observed", "Y"),
            notes(),
        });
}

// The width bands repeat the ranges written in the description, with bounds at 0.2 and 0.5 mm, so
// a change to one needs the same change to the other. Each crack is entered as its own instance
// under the label Crack.
TestTemplate cracking() {
    return form("cracking", "Check for cracking",
                "Record each crack as its own entry (Crack 1, Crack 2...). Width bands from the "
                "field sheet: minor < 0.2, moderate 0.2 to 0.5, major > 0.5 mm.",
                {
                    h("h_type", "Crack type"),
                    yn("vertical", "Vertical cracks", "Y"),
                    yn("horizontal", "Horizontal cracks", "Y"),
                    yn("diagonal", "Diagonal cracks", "Y"),
                    yn("map", "Map cracking", "Y"),
                    yn("bolts", "Cracks around anchor bolts", "Y"),
                    h("h_detail", "Crack details"),
                    text("location", "Crack location"),
                    text("description", "Crack description"),
                    num("width", "Crack width", "mm",
                        {.bands = {{0.2, "Minor (< 0.2 mm)", false},
                                   {0.5, "Moderate (0.2 to 0.5 mm)", false},
                                   {std::nullopt, "Major (> 0.5 mm)", true}},
                         .required = true}),
                    num("length", "Crack length", "mm"),
                    num("depth", "Crack depth (if visible)", "mm"),
                    photo("photo", "Crack close-up", "With crack card or scale in frame"),
                    notes(),
                },
                "Crack");
}

// Five preset rows, one per face. Each row has a check, a Solid or Hollow choice and two text
// cells, and rows may be added beyond the five.
TestTemplate tap() {
    return form("tap", "Tap hammer sounding", "Sound each face; note hollow (delaminated) areas.",
                {
                    table("faces", "Surfaces checked",
                          {"Top face", "Side face 1", "Side face 2", "Side face 3", "Side face 4"},
                          {column("checked", CellKind::check, "Checked"),
                           column("sound", CellKind::choice, "Sound", {"Solid", "Hollow"}),
                           column("hollow", CellKind::text, "Location of hollow areas"),
                           column("photo", CellKind::text, "Photo ref")},
                          true),
                    photo("photo", "Hollow areas marked"),
                    notes(),
                });
}

// Seven preset defect rows, each with a yes/no/n.a. cell and a three-level severity choice. The
// form repeats per Defect area.
TestTemplate surface() {
    return form(
        "surface", "Surface condition", "Surface defects with severity, per defect location.",
        {
            text("location", "Location of defects"),
            table(
                "defects", "Defects",
                {"Spalling", "Honeycombing", "Surface scaling", "Delamination", "Efflorescence",
                 "Rust staining", "Previous repairs"},
                {column("present", CellKind::yesNoNa, "Present"),
                 column("severity", CellKind::choice, "Severity", {"Minor", "Moderate", "Major"})},
                true),
            photo("photo", "Defect photos"),
            notes(),
        },
        "Defect area");
}

// The strength minima are keyed by six exposure class names, A1 to C2, with C1 and C2 both at 50.
// The form repeats per Location.
TestTemplate schmidt() {
    return form(
        "schmidt", "Schmidt hammer",
        "Rebound hammer, 10 readings per test location (ASTM C805 method).",
        {
            text("location", "Location of test"),
            choice("direction", "Impact direction", {"Horizontal", "Downward", "Upward"}),
            readings("readings", "Rebound readings", 10, SeriesCalc::astmC805,
                     "AS 1012.x has no rebound method; ASTM C805 outlier rule used. Rebound gives "
                     "an indication only, not a measured strength.",
                     true),
            num("strength", "Estimated concrete strength", "MPa",
                {.byExposure = {{"A1", 20.0},
                                {"A2", 25.0},
                                {"B1", 32.0},
                                {"B2", 40.0},
                                {"C1", 50.0},
                                {"C2", 50.0}},
                 .help = "From the hammer's conversion chart. Checked against AS 3600 Table 4.4 "
                         "minimum f'c for the exposure class."}),
            yn("damage", "Any damage to concrete (post-test)", "Y"),
            photo("photo", "Test grid marked on surface"),
            notes(),
        },
        "Location");
}

// Its cover minima use the same six class names as schmidt's strength minima, but with their own
// values in mm.
TestTemplate scanner() {
    return form(
        "scanner", "Concrete scanner",
        "Ferroscan or similar: reinforcement and cover, checked against AS 3600.",
        {
            multi("surface", "Surface checked", {"Top face", "Side face", "Around anchor bolts"}),
            choice("detect", "Reinforcement detection",
                   {"Detected", "Not detected", "Irregular reo"}, "Irregular reo"),
            h("h_results", "Results"),
            num("dia", "Rebar diameter", "mm"),
            num("cover", "Cover thickness", "mm",
                {.byExposure = {{"A1", 20.0},
                                {"A2", 30.0},
                                {"B1", 40.0},
                                {"B2", 45.0},
                                {"C1", 50.0},
                                {"C2", 65.0}},
                 .help = "Checked against AS 3600 Table 4.10.3.2 minimum cover for the exposure "
                         "class"}),
            num("spacing", "Rebar spacing", "mm"),
            photo("photo", "Scan area / scanner screen"),
            notes(),
        });
}

// The three yes/no questions each flag "Y". The grout and condition choices carry no flag. The
// form repeats per Bolt.
TestTemplate anchor() {
    return form(
        "anchor", "Anchor bolt inspection", "Record each anchor bolt (Bolt 1, Bolt 2...).",
        {
            yn("corrosion", "Corrosion", "Y"),
            yn("loose", "Looseness", "Y"),
            yn("cracking", "Cracking around bolts", "Y"),
            choice("grout", "Grout condition", {"Good", "Cracked", "Missing / voids", "No grout"}),
            h("h_meas", "Measurements"),
            num("dia", "Bolt diameter", "mm"),
            num("projection", "Bolt projection", "mm"),
            choice("condition", "Condition of bolt", {"Good", "Fair", "Poor"}),
            photo("photo", "Bolt photo"),
            notes(),
        },
        "Bolt");
}

// Passes an empty description and no instance label, so the template has no description and is not
// repeatable.
TestTemplate surroundings() {
    return form("surroundings", "Surrounding environment", "",
                {
                    multi("features", "Observed",
                          {"Ponding water", "Poor drainage", "Vegetation", "Chemical exposure",
                           "Vehicle impact risk", "Soil erosion"}),
                    text("description", "Surrounding environment", true),
                    photo("photo", "Surroundings"),
                });
}

// severity is shared by two choices, each flagging "Major". The nitrile choice has its own three
// options and no flag.
TestTemplate pipe() {
    const QStringList severity{"None", "Minor", "Moderate", "Major"};
    return form("pipe", "Pipe condition", "",
                {
                    choice("coating", "Pipe coating defects", severity, "Major"),
                    choice("cups", "Corrosion under pipe support (CUPS)", severity, "Major"),
                    choice("nitrile", "Nitrile rubber replacement",
                           {"Not needed", "Recommended", "Required"}),
                    photo("photo", "Pipe at support"),
                    notes(),
                });
}

}  // namespace

// A function-local static: the forms are built once, on the first call, which C++ makes
// thread-safe. Every caller gets a reference to the same vector, in the order listed here.
const std::vector<TestTemplate>& builtInTemplates() {
    static const std::vector<TestTemplate> templates{
        safety(),  photos(),  geometry(), cracking(),     tap(),  surface(),
        schmidt(), scanner(), anchor(),   surroundings(), pipe(),
    };
    return templates;
}

// Built from builtInTemplates on its own first call, so the ids come in the templates' order,
// safety first and pipe last.
const QStringList& builtInIds() {
    static const QStringList ids = [] {
        QStringList out;
        for (const TestTemplate& t : builtInTemplates()) out.append(t.id);
        return out;
    }();
    return ids;
}

// A linear search over the built-in ids. QStringList::contains matches case-sensitively by
// default, so "Safety" is not a built-in id.
bool isBuiltInId(const QString& id) {
    return builtInIds().contains(id);
}

}  // namespace kestrova
