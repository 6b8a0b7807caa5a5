/*
 * Checks the built-in inspection templates against fixed expectations: their number, order and
 * headings, each template's blocks as id and kind, unique block ids, which answers raise a flag,
 * selected block settings, a JSON round trip, and exact matching of built-in ids. Most tests walk
 * a table of expected values and look each template up through byId, so a renamed or missing
 * template fails with its id. The tests that first assert the template count also catch an extra
 * template that the table does not name.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "templates/templates.h"

namespace kestrova {
namespace {

// A linear search through builtInTemplates() by exact id. The throw makes gtest fail the test with
// the missing id named, instead of returning a reference to nothing.
const TestTemplate& byId(const QString& id) {
    for (const TestTemplate& t : builtInTemplates())
        if (t.id == id) return t;
    throw std::runtime_error("no built-in " + id.toStdString());
}

// One row of the expected heading table. instanceLabel is the empty string for every
// non-repeatable template in the table below.
struct Heading {
    const char* id;
    const char* name;
    const char* description;
    bool repeatable;
    const char* instanceLabel;
};

TEST(BuiltInTemplates, ElevenInOrderWithTheirHeadings) {
    // Rows are listed in the order builtInTemplates() must return, because the loop compares by
    // index.
    const std::vector<Heading> expected{
        {"safety", "Safety check", "Before starting work at each structure.", false, ""},
        {"photos", "Photo set", "Standard photos so no shot is missed.", false, ""},
        {"geometry", "Geometry and alignment",
         "General visual inspection: dimensions, level and tilt.", false, ""},
        {"cracking", "Check for cracking",
         "Record each crack as its own entry (Crack 1, Crack 2...). Width bands from the field "
         "sheet: minor < 0.2, moderate 0.2 to 0.5, major > 0.5 mm.",
         true, "Crack"},
        {"tap", "Tap hammer sounding", "Sound each face; note hollow (delaminated) areas.", false,
         ""},
        {"surface", "Surface condition", "Surface defects with severity, per defect location.",
         true, "Defect area"},
        {"schmidt", "Schmidt hammer",
         "Rebound hammer, 10 readings per test location (ASTM C805 method).", true, "Location"},
        {"scanner", "Concrete scanner",
         "Ferroscan or similar: reinforcement and cover, checked against AS 3600.", false, ""},
        {"anchor", "Anchor bolt inspection", "Record each anchor bolt (Bolt 1, Bolt 2...).", true,
         "Bolt"},
        {"surroundings", "Surrounding environment", "", false, ""},
        {"pipe", "Pipe condition", "", false, ""},
    };
    const auto& all = builtInTemplates();
    // Asserted first so the loop never indexes past the end of either vector.
    ASSERT_EQ(all.size(), expected.size());
    QStringList ids;
    for (size_t i = 0; i < all.size(); ++i) {
        const TestTemplate& t = all[i];
        // Labels any failure in this pass with the expected id.
        SCOPED_TRACE(expected[i].id);
        EXPECT_EQ(t.id, expected[i].id);
        EXPECT_EQ(t.name, expected[i].name);
        EXPECT_EQ(t.description, expected[i].description);
        EXPECT_EQ(t.repeatable, expected[i].repeatable);
        EXPECT_EQ(t.instanceLabel, expected[i].instanceLabel);
        // Every built-in template must be at version 1, marked built in and not archived.
        EXPECT_EQ(t.version, 1);
        EXPECT_TRUE(t.builtIn);
        EXPECT_FALSE(t.archived);
        ids.append(expected[i].id);
    }
    // builtInIds() must give the same ids in the same order, from safety first to pipe last.
    EXPECT_EQ(builtInIds(), ids);
}

TEST(BuiltInTemplates, BlockIdsAndKindsInOrder) {
    // Each template's blocks are flattened to id:kind pairs joined by single spaces, in block
    // order. For example, tap must read faces:table photo:photo notes:text.
    const std::vector<std::pair<const char*, const char*>> expected{
        {"safety",
         "access:yesNoNa live_pipes:yesNoNa ppe:yesNoNa overhead:yesNoNa safe_access:yesNoNa "
         "notes:text"},
        {"photos",
         "id:photo context:photo face1:photo face2:photo face3:photo face4:photo top:photo "
         "base:photo"},
        {"geometry",
         "equipment:multi h_ped:header ped_h:number ped_l:number ped_b:number h_plate:header "
         "plate_t:number plate_l:number plate_b:number h_level:header top_level:choice "
         "tilt:choice tilt_mm:number tilt_dir:text settlement:yesNoNa notes:text"},
        {"cracking",
         "h_type:header vertical:yesNoNa horizontal:yesNoNa diagonal:yesNoNa map:yesNoNa "
         "bolts:yesNoNa h_detail:header location:text description:text width:number "
         "length:number depth:number photo:photo notes:text"},
        {"tap", "faces:table photo:photo notes:text"},
        {"surface", "location:text defects:table photo:photo notes:text"},
        {"schmidt",
         "location:text direction:choice readings:readings strength:number damage:yesNoNa "
         "photo:photo notes:text"},
        {"scanner",
         "surface:multi detect:choice h_results:header dia:number cover:number spacing:number "
         "photo:photo notes:text"},
        {"anchor",
         "corrosion:yesNoNa loose:yesNoNa cracking:yesNoNa grout:choice h_meas:header "
         "dia:number projection:number condition:choice photo:photo notes:text"},
        {"surroundings", "features:multi description:text photo:photo"},
        {"pipe", "coating:choice cups:choice nitrile:choice photo:photo notes:text"},
    };
    // The loop goes by the table, so this size check is what catches a template the table lacks.
    ASSERT_EQ(builtInTemplates().size(), expected.size());
    for (const auto& [id, blocks] : expected) {
        QStringList actual;
        // enumName gives the kind as text; a block with id photo and kind photo becomes
        // photo:photo.
        for (const Block& b : byId(id).blocks) actual.append(b.id + ":" + enumName(b.kind));
        // Comparing one joined string shows the whole expected and actual sequence on failure; the
        // id names the template.
        EXPECT_EQ(actual.join(' '), QString(blocks)) << id;
    }
}

TEST(BuiltInTemplates, BlockIdsAreUniqueWithinEachTemplate) {
    for (const TestTemplate& t : builtInTemplates()) {
        // seen is reset for each template, because the same block id, such as photo or notes,
        // appears in several templates.
        QSet<QString> seen;
        for (const Block& b : t.blocks) {
            // Each repeat reports template/block; a block id appearing three times gives two
            // failures.
            EXPECT_FALSE(seen.contains(b.id)) << t.id.toStdString() << "/" << b.id.toStdString();
            seen.insert(b.id);
        }
    }
}

TEST(BuiltInTemplates, FlaggedAnswersOfEveryQuestion) {
    // Only blocks with a flagAnswer are listed, as id=answer in block order. An empty string means
    // no block of that template flags an answer, e.g. photos.
    const std::vector<std::pair<const char*, const char*>> expected{
        {"safety", "access=N ppe=N safe_access=N"},
        {"photos", ""},
        {"geometry", "settlement=Y"},
        {"cracking", "vertical=Y horizontal=Y diagonal=Y map=Y bolts=Y"},
        {"tap", ""},
        {"surface", ""},
        {"schmidt", "damage=Y"},
        {"scanner", "detect=Irregular reo"},
        {"anchor", "corrosion=Y loose=Y cracking=Y"},
        {"surroundings", ""},
        {"pipe", "coating=Major cups=Major"},
    };
    for (const auto& [id, flags] : expected) {
        QStringList actual;
        for (const Block& b : byId(id).blocks)
            if (b.flagAnswer) actual.append(b.id + "=" + *b.flagAnswer);
        EXPECT_EQ(actual.join(' '), QString(flags)) << id;
    }
}

// Names one block of one template and the JSON fields it must have; fields is the text of a JSON
// object.
struct Spot {
    const char* templateId;
    const char* blockId;
    // Every field that differs from a fresh block of the same kind and id.
    const char* fields;
};

TEST(BuiltInTemplates, BlockFieldsMatchTheFieldSheets) {
    // Only the listed blocks are checked; a block left out of the table, such as safety/ppe, is
    // not compared here.
    const std::vector<Spot> spots{
        {"safety", "access", R"~({"label":"Confirm access permission","flagAnswer":"N"})~"},
        {"safety", "live_pipes", R"~({"label":"Check working around live pipes"})~"},
        {"safety", "safe_access",
         R"~({"label":"Ensure safe access around structure","flagAnswer":"N"})~"},
        {"safety", "notes", R"~({"label":"Notes","multiline":true})~"},
        {"photos", "id",
         R"~({"label":"Structure ID","help":"Tag, grid marker or chalked ID in frame"})~"},
        {"photos", "face3", R"~({"label":"Side face 3 (south)"})~"},
        {"photos", "top",
         R"~({"label":"Top face and base plate","help":"Grout pad and anchor bolts"})~"},
        {"geometry", "equipment",
         R"~({"label":"Equipment used","options":["Level","Tape measure","Laser distance meter",
             "Digital inclinometer"]})~"},
        {"geometry", "h_plate", R"~({"label":"Anchor plate dimensions"})~"},
        {"geometry", "plate_t", R"~({"label":"Thickness","unit":"mm"})~"},
        {"geometry", "tilt", R"~({"label":"Tilt of pedestal","options":["Checked","N/A"]})~"},
        {"geometry", "tilt_mm",
         R"~({"label":"Tilt measured","unit":"mm/m","flagAbove":5.0,
             "help":"Flags above 5 mm/m (1 in 200), a typical tolerance; edit to suit"})~"},
        {"geometry", "settlement", R"~({"label":"Settlement observed","flagAnswer":"Y"})~"},
        {"cracking", "map", R"~({"label":"Map cracking","flagAnswer":"Y"})~"},
        {"cracking", "width",
         R"~({"label":"Crack width","unit":"mm","required":true,"bands":[
             {"upTo":0.2,"label":"Minor (< 0.2 mm)","flag":false},
             {"upTo":0.5,"label":"Moderate (0.2 to 0.5 mm)","flag":false},
             {"upTo":null,"label":"Major (> 0.5 mm)","flag":true}]})~"},
        {"cracking", "depth", R"~({"label":"Crack depth (if visible)","unit":"mm"})~"},
        {"cracking", "photo",
         R"~({"label":"Crack close-up","help":"With crack card or scale in frame"})~"},
        {"tap", "faces",
         R"~({"label":"Surfaces checked","allowAddRows":true,
             "rows":["Top face","Side face 1","Side face 2","Side face 3","Side face 4"],
             "columns":[
               {"id":"checked","label":"Checked","kind":"check","options":[],"unit":""},
               {"id":"sound","label":"Sound","kind":"choice","options":["Solid","Hollow"],"unit":""},
               {"id":"hollow","label":"Location of hollow areas","kind":"text","options":[],"unit":""},
               {"id":"photo","label":"Photo ref","kind":"text","options":[],"unit":""}]})~"},
        {"tap", "photo", R"~({"label":"Hollow areas marked"})~"},
        {"surface", "defects",
         R"~({"label":"Defects","allowAddRows":true,
             "rows":["Spalling","Honeycombing","Surface scaling","Delamination","Efflorescence",
                     "Rust staining","Previous repairs"],
             "columns":[
               {"id":"present","label":"Present","kind":"yesNoNa","options":[],"unit":""},
               {"id":"severity","label":"Severity","kind":"choice",
                "options":["Minor","Moderate","Major"],"unit":""}]})~"},
        {"surface", "location", R"~({"label":"Location of defects"})~"},
        {"schmidt", "direction",
         R"~({"label":"Impact direction","options":["Horizontal","Downward","Upward"]})~"},
        {"schmidt", "readings",
         R"~({"label":"Rebound readings","readingsCount":10,"calc":"astmC805","required":true,
             "help":"AS 1012.x has no rebound method; ASTM C805 outlier rule used. Rebound gives an indication only, not a measured strength."})~"},
        {"schmidt", "strength",
         R"~({"label":"Estimated concrete strength","unit":"MPa",
             "minByExposure":{"A1":20.0,"A2":25.0,"B1":32.0,"B2":40.0,"C1":50.0,"C2":50.0},
             "help":"From the hammer's conversion chart. Checked against AS 3600 Table 4.4 minimum f'c for the exposure class."})~"},
        {"schmidt", "damage",
         R"~({"label":"Any damage to concrete (post-test)","flagAnswer":"Y"})~"},
        {"scanner", "surface",
         R"~({"label":"Surface checked","options":["Top face","Side face","Around anchor bolts"]})~"},
        {"scanner", "detect",
         R"~({"label":"Reinforcement detection","flagAnswer":"Irregular reo",
             "options":["Detected","Not detected","Irregular reo"]})~"},
        {"scanner", "cover",
         R"~({"label":"Cover thickness","unit":"mm",
             "minByExposure":{"A1":20.0,"A2":30.0,"B1":40.0,"B2":45.0,"C1":50.0,"C2":65.0},
             "help":"Checked against AS 3600 Table 4.10.3.2 minimum cover for the exposure class"})~"},
        {"scanner", "photo", R"~({"label":"Scan area / scanner screen"})~"},
        {"anchor", "cracking", R"~({"label":"Cracking around bolts","flagAnswer":"Y"})~"},
        {"anchor", "grout",
         R"~({"label":"Grout condition","options":["Good","Cracked","Missing / voids","No grout"]})~"},
        {"anchor", "projection", R"~({"label":"Bolt projection","unit":"mm"})~"},
        {"anchor", "condition",
         R"~({"label":"Condition of bolt","options":["Good","Fair","Poor"]})~"},
        {"surroundings", "features",
         R"~({"label":"Observed","options":["Ponding water","Poor drainage","Vegetation",
             "Chemical exposure","Vehicle impact risk","Soil erosion"]})~"},
        {"surroundings", "description",
         R"~({"label":"Surrounding environment","multiline":true})~"},
        {"pipe", "cups",
         R"~({"label":"Corrosion under pipe support (CUPS)","flagAnswer":"Major",
             "options":["None","Minor","Moderate","Major"]})~"},
        {"pipe", "nitrile",
         R"~({"label":"Nitrile rubber replacement","options":["Not needed","Recommended","Required"]})~"},
        {"pipe", "photo", R"~({"label":"Pipe at support"})~"},
    };
    for (const Spot& spot : spots) {
        SCOPED_TRACE(std::string(spot.templateId) + "/" + spot.blockId);
        // blockById gives null when the template has no such block; the ASSERT turns that into a
        // failure before the dereference.
        const Block* b = byId(spot.templateId).blockById(spot.blockId);
        ASSERT_NE(b, nullptr);
        // The expected JSON starts from a freshly built block of the same kind and id, so every
        // field the spot does not name must equal that fresh block's value.
        Json expected = Block(b->kind, b->id).toJson();
        // update writes each key of the spot over the fresh block's key of the same name.
        expected.update(Json::parse(spot.fields));
        // The whole objects are compared, so an extra or changed field anywhere fails. For
        // example, safety/live_pipes must match a fresh yesNoNa block in everything but its label.
        EXPECT_EQ(b->toJson(), expected);
    }
}

TEST(BuiltInTemplates, JsonRoundTripKeepsEveryTemplateAndBlockId) {
    for (const TestTemplate& t : builtInTemplates()) {
        // Each template is serialised to text with dump, parsed back and rebuilt through fromJson.
        // Anything that toJson drops or fromJson misreads then shows up as inequality.
        const TestTemplate back = TestTemplate::fromJson(Json::parse(t.toJson().dump()));
        // Relies on TestTemplate's equality; the message names the failing template.
        EXPECT_EQ(back, t) << t.id.toStdString();
    }
}

TEST(BuiltInTemplates, IsBuiltInIdMatchesExactIdsOnly) {
    // Every listed built-in id must be recognised.
    for (const QString& id : builtInIds()) EXPECT_TRUE(isBuiltInId(id)) << id.toStdString();
    // Near misses must all be rejected: the empty string, a different case, a trailing space, a
    // custom-style id, and notes, which is a block id rather than a template id.
    for (const char* id : {"", "Safety", "safety ", "custom_1a2b3c4d", "notes"})
        EXPECT_FALSE(isBuiltInId(id)) << id;
}

}  // namespace
}  // namespace kestrova
