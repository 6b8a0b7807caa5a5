/*
 * Tests how a follow-up visit links to the one before. matchRecords pairs records across visits,
 * lastVisitFor finds one record's earlier answers and their flags, fillFromLastTime copies them
 * into empty items, and changesSinceLastVisit lists what changed. Visits builds both projects: the
 * current job names the earlier one by previousProjectId, and its P1 names the earlier P1 by
 * previousStructureId. The earlier project itself is passed in separately and may be null. The
 * lookup picks a form version from each record's templateVersion.
 */
#include <gtest/gtest.h>

#include "calc/last_visit.h"
#include "calc/visit_changes.h"
#include "fixtures.h"

namespace kestrova {
namespace {

using fixtures::block;
using fixtures::column;

// A repeatable crack form: a flagged yes/no, a number with a limit, a text, a photo request,
// a reading series and a table of defects.
TestTemplate crackForm(int version = 1) {
    Block seen = block(BlockKind::yesNoNa, "seen", "Vertical cracks");
    seen.flagAnswer = "Y";
    Block width = block(BlockKind::number, "width", "Crack width");
    width.unit = "mm";
    width.flagAbove = 0.5;
    Block defects = block(BlockKind::table, "defects", "Defects");
    defects.columns = {column(CellKind::yesNoNa, "present", "Present"),
                       column(CellKind::choice, "severity", "Severity")};
    defects.rows = {"Spalling", "Rust"};
    TestTemplate t;
    t.id = "crack";
    t.name = "Check for cracking";
    t.version = version;
    t.repeatable = true;
    t.blocks = {seen,
                width,
                block(BlockKind::text, "notes", "Notes"),
                block(BlockKind::photo, "photo", "Close-up"),
                block(BlockKind::readings, "rebound", "Rebound"),
                defects};
    return t;
}

// Every record uses template "crack". Version 2 makes the lookup return formV2.
TestRecord& addRecord(Structure& s, const QString& label, const char* values, int version = 1) {
    TestRecord& r = s.records.append(TestRecord{});
    r.templateId = "crack";
    r.templateVersion = version;
    r.label = label;
    r.values() = Json::parse(values);
    return r;
}

// Spalling is answered present Y with severity Major, and the last-visit answers report this table
// as flagged.
const char* kSpallingMajor =
    R"({"rows":[{"id":"r0","label":"Spalling","cells":{"present":"Y","severity":"Major"},)"
    R"("added":false}]})";

// The visit before, and a follow-up job linked to it. The earlier P1 has three cracks; this
// visit has "Crack 2", "Crack 1" and a renamed third one.
struct Visits {
    TestTemplate form = crackForm();
    TestTemplate formV2 = crackForm(2);
    Project earlier;
    Project now;
    // then is the earlier P1 that p1 follows; the second earlier P1 is never pointed at.
    Structure* then = nullptr;
    Structure* p1 = nullptr;

    Visits() {
        // Version 2 turned the notes into a number: last time's text does not fit it.
        formV2.blocks[2].kind = BlockKind::number;
        Structure& t = earlier.areas.append(Area{}).structures.append(Structure{});
        t.name = "P1";
        then = &t;
        TestRecord& crack1 =
            addRecord(t, "Crack 1",
                      (std::string(R"({"seen":"Y","width":0.6,"notes":"old","photo":"x",)") +
                       R"("rebound":[30,32,34],"defects":)" + kSpallingMajor + "}")
                          .c_str());
        addRecord(t, "Crack 2", R"({"seen":"N","width":0.2})");
        addRecord(t, "Crack 3", R"({"width":1.0})");
        // The earlier photo belongs to Crack 1's photo block, and filling must not carry it over.
        Photo& photo = t.photos.append(Photo{});
        photo.recordId = crack1.id;
        photo.blockId = "photo";
        // Another structure with the same name is not the one followed.
        Structure& other = earlier.areas[0].structures.append(Structure{});
        other.name = "P1";
        addRecord(other, "Crack 1", R"({"width":9.0})");

        // Linked by id only: lastVisitFor and changesSinceLastVisit still need the earlier project
        // passed in, and one with another id counts as not here.
        now.previousProjectId = earlier.id;
        Area& area = now.areas.append(Area{});
        area.name = "Rack";
        Structure& s = area.structures.append(Structure{});
        s.name = "P1";
        s.previousStructureId = t.id;
        p1 = &s;
    }

    TemplateLookup lookup() const {
        return [this](const TestRecord& r) -> const TestTemplate* {
            // Records of other templates resolve to null. Version 2 gets formV2 and any other
            // version gets form.
            if (r.templateId != "crack") return nullptr;
            return r.templateVersion == 2 ? &formV2 : &form;
        };
    }
    LastVisit lastFor(const TestRecord& record, const Project* e) const {
        // Always looks from p1, the structure of the current visit.
        return lastVisitFor(now, *p1, record, e, lookup());
    }
};

TEST(MatchRecords, ByLabelFirstThenTheRestInOrder) {
    // matchRecords returns, for each current record, the index of its earlier match or -1. Labels
    // match first, and the rest take the earliest earlier records not yet taken, in order.
    std::vector<TestRecord> before(3);
    std::vector<const TestRecord*> b;
    for (int i = 0; i < 3; ++i) {
        before[i].label = QString("Crack %1").arg(i + 1);
        b.push_back(&before[i]);
    }
    struct Case {
        std::vector<QString> now;
        std::vector<int> expected;
    };
    // Four records against three earlier ones leave -1 for the fourth. Of two "Crack 3" records,
    // only the first matches index 2 by label, and the second falls back to 0.
    for (const Case& c : std::vector<Case>{
             {{"Crack 2", "Crack 1", "Crack X"}, {1, 0, 2}},
             // A label met already falls back to order, skipping what was taken.
             {{"Crack 2", "Crack X"}, {1, 0}},
             {{"A", "B", "C", "D"}, {0, 1, 2, -1}},
             {{"Crack 3", "Crack 3"}, {2, 0}},
             {{}, {}},
         }) {
        std::vector<TestRecord> now(c.now.size());
        std::vector<const TestRecord*> n;
        for (std::size_t i = 0; i < c.now.size(); ++i) {
            now[i].label = c.now[i];
            n.push_back(&now[i]);
        }
        EXPECT_EQ(matchRecords(n, b), c.expected);
    }
    // With no earlier records, every current record maps to -1.
    EXPECT_EQ(matchRecords({b[0]}, {}), std::vector<int>{-1});
}

TEST(LastVisit, FindsTheMatchingEntryAndItsAnswersWithFlags) {
    Visits v;
    // Although Crack 1 is added last, labels match first, so it still finds earlier Crack 1 at
    // index 0.
    addRecord(*v.p1, "Crack 2", "{}");
    const TestRecord& renamed = addRecord(*v.p1, "Crack X", "{}");
    const TestRecord& crack1 = addRecord(*v.p1, "Crack 1", "{}", 2);

    const LastVisit one = v.lastFor(crack1, &v.earlier);
    ASSERT_EQ(one.state, LastVisit::State::found);
    EXPECT_EQ(one.earlierStructure, v.then);
    EXPECT_EQ(one.earlierRecord, &v.then->records[0]);
    EXPECT_EQ(one.earlierTemplate, &v.form);  // the earlier record's own version
    // Answers carry the stored value and whether it flags under the earlier template. Y matches
    // seen's flagAnswer, 0.6 exceeds 0.5, the notes text never flags, and the Spalling row flags.
    // Photo blocks and ids not in the template give no answer.
    ASSERT_TRUE(one.answerFor("seen"));
    EXPECT_EQ(one.answerFor("seen")->value, "Y");
    EXPECT_TRUE(one.answerFor("seen")->flagged);
    EXPECT_TRUE(one.answerFor("width")->flagged);
    EXPECT_FALSE(one.answerFor("notes")->flagged);
    EXPECT_TRUE(one.answerFor("defects")->flagged);
    EXPECT_FALSE(one.answerFor("photo"));
    EXPECT_FALSE(one.answerFor("missing"));

    // "Crack X" takes the one left over: "Crack 3".
    const LastVisit x = v.lastFor(renamed, &v.earlier);
    ASSERT_EQ(x.state, LastVisit::State::found);
    EXPECT_EQ(x.earlierRecord->label, "Crack 3");
    EXPECT_EQ(x.answerFor("width")->value, 1.0);
    EXPECT_TRUE(x.answerFor("width")->flagged);
    // Earlier Crack 3 stored only width, so it gives one answer, and 1.0 above 0.5 flags.
    EXPECT_EQ(x.answers.size(), 1u);
}

TEST(LastVisit, SaysWhyThereIsNothingFromLastTime) {
    Visits v;
    TestRecord& record = addRecord(*v.p1, "Crack 1", "{}");
    // A null earlier project means the job named by previousProjectId is not loaded here.
    EXPECT_EQ(v.lastFor(record, nullptr).state, LastVisit::State::earlierVisitNotHere);
    EXPECT_EQ(earlierVisitState(v.now, nullptr), EarlierVisit::notHere);
    // A job found under another id is not the one followed.
    Project stranger;
    EXPECT_EQ(v.lastFor(record, &stranger).state, LastVisit::State::earlierVisitNotHere);

    // Crack 1 takes earlier Crack 1 by label, and Crack 4 and 5 then take Crack 2 and 3 in order.
    // Crack 6 finds none left, so its state is noEarlierRecord.
    TestRecord& fourth = addRecord(*v.p1, "Crack 4", "{}");
    TestRecord& fifth = addRecord(*v.p1, "Crack 5", "{}");
    EXPECT_EQ(v.lastFor(fourth, &v.earlier).state, LastVisit::State::found);
    EXPECT_EQ(v.lastFor(fifth, &v.earlier).state, LastVisit::State::found);
    TestRecord& sixth = addRecord(*v.p1, "Crack 6", "{}");
    EXPECT_EQ(v.lastFor(sixth, &v.earlier).state, LastVisit::State::noEarlierRecord);

    v.p1->previousStructureId.clear();  // a structure new on this visit
    EXPECT_EQ(v.lastFor(record, &v.earlier).state, LastVisit::State::none);
    v.p1->previousStructureId = "gone";  // no longer in the earlier job
    EXPECT_EQ(v.lastFor(record, &v.earlier).state, LastVisit::State::none);

    // Without previousProjectId the visit counts as a first one, and the state is none even though
    // an earlier project is passed.
    v.now.previousProjectId.clear();
    EXPECT_EQ(v.lastFor(record, &v.earlier).state, LastVisit::State::none);
    EXPECT_EQ(earlierVisitState(v.now, &v.earlier), EarlierVisit::none);
}

TEST(LastVisit, FillingTakesOnlyEmptyItemsAndNeverPhotos) {
    Visits v;
    // Typed now: the answer "N", a blank note and a table with no cell answered.
    TestRecord& record = addRecord(
        *v.p1, "Crack 1",
        R"({"seen":"N","notes":"","defects":{"rows":[{"id":"r0","label":"Spalling","cells":{},)"
        R"("added":false}]}})");
    const DateTime stamped = record.updatedAt;
    const LastVisit last = v.lastFor(record, &v.earlier);

    // Only items empty now are filled. seen keeps "N", the blank note takes "old", and the table
    // with no cell answered takes the whole earlier table. The photo is left out of both the
    // values and the structure's photos. The ids come back in block order, and updatedAt moves
    // when something is written.
    const QStringList filled = fillFromLastTime(v.form, record, last);
    EXPECT_EQ(filled, QStringList({"width", "notes", "rebound", "defects"}));
    EXPECT_EQ(record.values()["seen"], "N");
    EXPECT_EQ(record.values()["width"], 0.6);
    EXPECT_EQ(record.values()["notes"], "old");
    EXPECT_EQ(record.values()["rebound"], Json::parse("[30,32,34]"));
    EXPECT_EQ(record.values()["defects"], Json::parse(kSpallingMajor));
    EXPECT_FALSE(record.values().contains("photo"));
    EXPECT_TRUE(v.p1->photos.empty());
    EXPECT_NE(record.updatedAt, stamped);

    // Filling again finds nothing empty and changes nothing.
    const Json values = record.values();
    const DateTime after = record.updatedAt;
    // A second fill writes nothing, so updatedAt must stay as it was.
    EXPECT_TRUE(fillFromLastTime(v.form, record, last).isEmpty());
    EXPECT_EQ(record.values(), values);
    EXPECT_EQ(record.updatedAt, after);

    // Nothing to fill from without a match, or without the earlier job.
    addRecord(*v.p1, "Crack 2", "{}");
    addRecord(*v.p1, "Crack 3", "{}");
    TestRecord& lone = addRecord(*v.p1, "Crack 9", "{}");
    EXPECT_TRUE(fillFromLastTime(v.form, lone, v.lastFor(lone, &v.earlier)).isEmpty());
    EXPECT_TRUE(fillFromLastTime(v.form, lone, v.lastFor(lone, nullptr)).isEmpty());
    EXPECT_EQ(lone.values(), Json::object());
}

TEST(LastVisit, FillingLeavesAnItemWhoseKindChangedSinceEmpty) {
    Visits v;
    TestRecord& record = addRecord(*v.p1, "Crack 1", "{}", 2);
    // notes is now a number block, so the earlier text "old" is not filled and notes is absent
    // from both the list and the values.
    EXPECT_EQ(fillFromLastTime(v.formV2, record, v.lastFor(record, &v.earlier)),
              QStringList({"seen", "width", "rebound", "defects"}));
    EXPECT_FALSE(record.values().contains("notes"));
}

// Prints a change as its line of `kestrova-cli changes` for readable failures.
std::vector<QString> lines(const VisitChanges& changes) {
    std::vector<QString> out;
    for (const VisitChange& c : changes.changes)
        out.push_back(QStringList{c.structure->name, c.test, c.item, c.before, c.after,
                                  changeKindText(c.kind)}
                          .join(" | "));
    return out;
}

TEST(VisitChanges, ListsNewAndClearedFlagsAndChangedValuesOnly) {
    Visits v;
    // Crack 2's width goes from 0.2 to 0.25 with no flag, so the line is a change. In Crack 1,
    // seen Y to N clears a flag, and the unchanged width 0.6 gives no line. The rebound series
    // changes, and so does its average, from 32 to 34, the mean of 30, 32 and 40. Crack X takes
    // Crack 3, which had no seen answer, so Y is a new flag.
    addRecord(*v.p1, "Crack 2", R"({"seen":"N","width":0.25})");
    addRecord(*v.p1, "Crack 1",
              R"({"seen":"N","width":0.6,"rebound":[30,32,40],"defects":{"rows":[)"
              R"({"id":"r0","label":"Spalling","cells":{},"added":false},)"
              R"({"id":"r1","label":"Rust","cells":{"present":"N"},"added":false}]}})");
    addRecord(*v.p1, "Crack X", R"({"seen":"Y","width":1.0})");
    // A record whose template is not held, and a structure new on this visit.
    v.p1->records.append(TestRecord{}).templateId = "gone";
    Structure& added = v.now.areas[0].structures.append(Structure{});
    added.name = "P7";
    addRecord(added, "Crack 1", R"({"seen":"Y"})");

    const VisitChanges changes = changesSinceLastVisit(v.now, &v.earlier, v.lookup());
    EXPECT_EQ(changes.earlier, EarlierVisit::here);
    EXPECT_EQ(changes.earlierProject, &v.earlier);
    // Each test label is the template name and the record label joined by " · ".
    const QString crack = QString::fromUtf8("P1 | Check for cracking · ");
    EXPECT_EQ(lines(changes),
              (std::vector<QString>{
                  crack + "Crack 2 | Crack width | 0.2 mm | 0.25 mm | changed",
                  crack + "Crack 1 | Vertical cracks | Yes | No | cleared",
                  crack + "Crack 1 | Rebound | 30, 32, 34 | 30, 32, 40 | changed",
                  crack + "Crack 1 | Rebound: Average value | 32 | 34 | changed",
                  crack + "Crack 1 | Defects: Rust |  | Present: No | changed",
                  crack + QString::fromUtf8("Crack 1 | Defects: Spalling | Present: Yes · "
                                            "Severity: Major |  | cleared"),
                  crack + "Crack X | Vertical cracks |  | Yes | new flag",
              }));
    // Every change names the area of the current visit.
    for (const VisitChange& c : changes.changes) EXPECT_EQ(c.area, &v.now.areas[0]);
}

TEST(VisitChanges, NothingToCompareForAFirstVisitOrAnEarlierJobNotHere) {
    Visits v;
    addRecord(*v.p1, "Crack 1", R"({"seen":"N"})");
    // A null earlier project and a missing previousProjectId both give no changes, and differ only
    // in the state reported.
    const VisitChanges notHere = changesSinceLastVisit(v.now, nullptr, v.lookup());
    EXPECT_EQ(notHere.earlier, EarlierVisit::notHere);
    EXPECT_EQ(notHere.earlierProject, nullptr);
    EXPECT_TRUE(notHere.changes.empty());

    v.now.previousProjectId.clear();
    const VisitChanges first = changesSinceLastVisit(v.now, &v.earlier, v.lookup());
    EXPECT_EQ(first.earlier, EarlierVisit::none);
    EXPECT_TRUE(first.changes.empty());
}

}  // namespace
}  // namespace kestrova
