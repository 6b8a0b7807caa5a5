/*
 * Tests for how a Project is written to and read from JSON, and for a few model lookups.
 * fullProject builds one filled job that many tests share. Most tests write with
 * projectDocumentText and read back with projectFromDocument, then check that the result is equal
 * and that the text comes out the same. Other tests check which odd shapes are tolerated and which
 * mistyped fields throw DocumentError, the nesting limit, and that the document reader and the
 * Json tree reader give the same project or the same error message.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <limits>
#include <optional>

#include "models/models.h"

namespace kestrova {
namespace {

// Lowercase version-4 UUID: the third group starts with 4 and the fourth with 8, 9, a or b. Used
// to check ids that were made rather than read.
const QRegularExpression kUuid(
    "^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");

// Builds a Json tree from literal text, used to set record answers directly.
Json parse(const char* text) {
    return Json::parse(text);
}

// A project with every field set and answers of several shapes.
Project fullProject() {
    Project p;
    p.name = "Tank farm — east";
    p.jobNumber = "J-104";
    p.client = "Acme";
    p.site = "Plot 7";
    p.engineer = "R. Ng";
    p.visitDate = DateTime::fromFields(2024, 5, 6, 9, 30, 0, 250001);
    p.weather = "Fine";
    p.equipment = "Hammer\nCover meter";
    p.notes = "Notes";
    p.plan = {"safety", "cracking"};
    p.status = ProjectStatus::approved;
    p.reportVersion = 3;
    p.approval =
        Approval{"R. Ng", "CPEng", "R. Ng", DateTime::fromFields(2024, 5, 7, 1, 2, 3, 0, true)};
    Area& area = p.areas.append(Area{});
    area.name = "Area 1";
    Structure& s = area.structures.append(Structure{});
    s.name = "P1";
    s.exposure = "B1";
    s.plan.append(PlanEntry{"cracking", PlanDecision::leftWithReason, "No access"});
    TestRecord& r = s.records.append(TestRecord{});
    r.templateId = "cracking";
    r.templateVersion = 2;
    r.label = "Crack 1";
    // "odd" lists "z" before "a" on purpose, so the round trip can show that key order inside
    // answers is kept rather than sorted.
    r.values() = parse(R"({"width":0.6,"count":3,"notes":"ok","tags":["a","b"],
        "grid":{"rows":[{"id":"r0","label":"A","cells":{"c1":true},"added":false}]},
        "odd":{"z":1,"a":{"y":null}}})");
    r.complete = true;
    Photo& photo = s.photos.append(Photo{});
    photo.fileId = newId();
    photo.recordId = r.id;
    photo.blockId = "photo1";
    photo.caption = "North face";
    // A photo with no file and no record, so null fileId and recordId also go through the round
    // trip.
    s.photos.append(Photo{});  // no file
    return p;
}

// A default project writes all 17 keys in a fixed order, with null for an unset visitDate or
// approval rather than leaving the key out.
TEST(ProjectJson, WritesEveryKeyInOrder) {
    const Json j = Project().toJson();
    std::vector<std::string> keys;
    for (const auto& [key, value] : j.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"id", "name", "jobNumber", "client", "site",
                                              "engineer", "visitDate", "weather", "equipment",
                                              "notes", "plan", "areas", "status", "reportVersion",
                                              "approval", "createdAt", "updatedAt"}));
    EXPECT_TRUE(j["visitDate"].is_null());
    EXPECT_TRUE(j["approval"].is_null());

    const Json photo = Photo().toJson();
    // Parsing and dumping again gives the same text, so the tree keeps the order of the keys it is
    // given.
    EXPECT_EQ(photo.dump(), Json::parse(photo.dump()).dump());
    EXPECT_EQ(photo.begin().key(), "id");
    EXPECT_TRUE(photo["fileId"].is_null());
    EXPECT_TRUE(photo["recordId"].is_null());
}

// Equality alone would miss changes that only show in the text, so the text written from the
// project read back must also match the first text exactly.
TEST(ProjectJson, WriteThenReadGivesAnEqualProject) {
    const Project original = fullProject();
    const std::string text = projectDocumentText(original);
    const Project back = projectFromDocument(text);
    EXPECT_EQ(back, original);
    // The first text and the text from the read-back project must be identical, character for
    // character.
    EXPECT_EQ(projectDocumentText(back), text);
    // Key order inside answers survives.
    EXPECT_EQ(back.areas[0].structures[0].records[0].values()["odd"].begin().key(), "z");
}

// The two visit links, previousProjectId and previousStructureId, are optional keys added after
// all the others.
TEST(ProjectJson, VisitLinksAreWrittenLastAndOnlyWhenSet) {
    Project linked = fullProject();
    linked.previousProjectId = "earlier-job";
    Structure& s = *linked.structures().front();
    s.previousStructureId = "earlier-p1";
    const Json j = linked.toJson();
    // The tree keeps insertion order, so its last key is the one written last.
    EXPECT_EQ(std::prev(j.end()).key(), "previousProjectId");
    EXPECT_EQ(j["previousProjectId"], "earlier-job");
    const Json& structure = j["areas"][0]["structures"][0];
    EXPECT_EQ(std::prev(structure.end()).key(), "previousStructureId");
    EXPECT_EQ(structure["previousStructureId"], "earlier-p1");
    const std::string text = projectDocumentText(linked);
    const Project back = projectFromDocument(text);
    EXPECT_EQ(back, linked);
    EXPECT_EQ(back.structures().front()->previousStructureId, "earlier-p1");
    EXPECT_EQ(projectDocumentText(back), text);

    // A job without links writes neither key, and a null link reads as none.
    EXPECT_EQ(projectDocumentText(fullProject()).find("previous"), std::string::npos);
    // An explicit null link reads the same as a missing one, an empty string, and is then not
    // written back.
    const Project none = Project::fromJson(parse(
        R"({"previousProjectId":null,"areas":[{"structures":[{"previousStructureId":null}]}]})"));
    EXPECT_EQ(none.previousProjectId, "");
    EXPECT_EQ(none.structures().front()->previousStructureId, "");
    EXPECT_EQ(projectDocumentText(none).find("previous"), std::string::npos);
}

// Pins keep their stored coordinates even when they cannot be drawn: 1.5 is off the plan and a
// missing x is written as null.
TEST(ProjectJson, SitePlansAreWrittenLastOnlyWhenThereIsOneAndKeepPinsThatCannotBeDrawn) {
    Project job = fullProject();
    Structure& placed = *job.structures().front();
    SitePlan& plan = job.sitePlans.append(SitePlan());
    plan.name = "Pipe rack plan";
    plan.fileId = "plan-file";
    plan.pins.append(SitePin{placed.id, 0.5, 0.25});
    plan.pins.append(SitePin{"elsewhere", 1.5, 0.2});
    plan.pins.append(SitePin{"unplaced", std::nullopt, 0.2});

    const Json j = job.toJson();
    EXPECT_EQ(std::prev(j.end()).key(), "sitePlans");
    EXPECT_EQ(j["sitePlans"][0]["pins"][2]["x"], nullptr);
    const std::string text = projectDocumentText(job);
    const Project back = projectFromDocument(text);
    EXPECT_EQ(back, job);
    EXPECT_EQ(projectDocumentText(back), text);
    const OwnedList<SitePin>& pins = back.sitePlans[0].pins;
    EXPECT_TRUE(pins[0].drawable());
    EXPECT_FALSE(pins[1].drawable());
    EXPECT_FALSE(pins[2].drawable());
    // The plan and structure lookups on the read-back job return that job's own objects, found by
    // id.
    EXPECT_EQ(back.sitePlanById(plan.id)->pinOf(placed.id), &pins[0]);
    EXPECT_EQ(back.structureById(placed.id)->name, placed.name);

    // removePinsOf reports whether it removed anything. The first call takes the one pin for the
    // structure (3 pins become 2) and the second finds none.
    EXPECT_TRUE(job.removePinsOf(placed.id));
    EXPECT_FALSE(job.removePinsOf(placed.id));
    EXPECT_EQ(job.sitePlans[0].pins.size(), 2);

    // A job without plans writes no key for them; an empty list reads as none.
    EXPECT_EQ(projectDocumentText(fullProject()).find("sitePlans"), std::string::npos);
    // An empty sitePlans list reads as no plans, so writing back drops the key.
    EXPECT_EQ(projectDocumentText(projectFromDocument(R"({"sitePlans":[]})")).find("sitePlans"),
              std::string::npos);
}

// trimmed() drops a trailing newline from the stored file, since projectDocumentText writes none.
TEST(ProjectJson, AStoredJobWithoutLinksIsWrittenBackByteForByte) {
    QFile file(QStringLiteral(KESTROVA_FIXTURES) + "/fuzz/project/example_job.json");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::string stored = file.readAll().trimmed().toStdString();
    EXPECT_EQ(projectDocumentText(projectFromDocument(stored)), stored);
}

// The text is compact, with no space after colons and no newlines, and reportVersion is written as
// the integer 2, not as 2.0.
TEST(ProjectJson, CompactTextWithIntegersForVersions) {
    Project p;
    p.reportVersion = 2;
    const std::string text = projectDocumentText(p);
    EXPECT_NE(text.find("\"reportVersion\":2,"), std::string::npos);
    EXPECT_EQ(text.find(": "), std::string::npos);
    EXPECT_EQ(text.find('\n'), std::string::npos);
}

// Missing fields take defaults: a new UUID, draft status, version 1, and createdAt and updatedAt
// at or after the moment of reading.
TEST(ProjectJson, EmptyObjectGivesDefaults) {
    const DateTime before = DateTime::now();
    const Project p = Project::fromJson(Json::object());
    EXPECT_TRUE(kUuid.match(p.id).hasMatch()) << p.id.toStdString();
    EXPECT_EQ(p.name, "");
    EXPECT_FALSE(p.visitDate.has_value());
    EXPECT_TRUE(p.areas.empty());
    EXPECT_TRUE(p.plan.isEmpty());
    EXPECT_EQ(p.status, ProjectStatus::draft);
    EXPECT_EQ(p.reportVersion, 1);
    EXPECT_FALSE(p.approval.has_value());
    EXPECT_GE(p.createdAt.toEpochMicros(), before.toEpochMicros());
    EXPECT_GE(p.updatedAt.toEpochMicros(), before.toEpochMicros());
}

// Wrong shapes in these fields are tolerated, not rejected. A date that cannot be read becomes the
// current time, 2.9 is cut to 2, an unknown status gives draft, and plan items that are not
// strings become their JSON text. A null area becomes a default area with a new id, and a
// non-array structures value gives none.
TEST(ProjectJson, TolerantOfMissingAndOddShapes) {
    const DateTime before = DateTime::now();
    const Project p = projectFromDocument(R"({
        "visitDate": "not a date", "reportVersion": 2.9, "status": "finished",
        "plan": ["safety", 7, null, 2.5],
        "areas": [null, {"structures": {"a": 1}}],
        "approval": {"name": null},
        "createdAt": 12
    })");
    ASSERT_TRUE(p.visitDate.has_value());
    EXPECT_GE(p.visitDate->toEpochMicros(), before.toEpochMicros());
    EXPECT_EQ(p.reportVersion, 2);
    EXPECT_EQ(p.status, ProjectStatus::draft);
    EXPECT_EQ(p.plan, (QStringList{"safety", "7", "null", "2.5"}));
    ASSERT_EQ(p.areas.size(), 2u);
    EXPECT_EQ(p.areas[0].name, "");
    EXPECT_TRUE(kUuid.match(p.areas[0].id).hasMatch());
    EXPECT_TRUE(p.areas[1].structures.empty());
    ASSERT_TRUE(p.approval.has_value());
    EXPECT_EQ(p.approval->name, "");
    EXPECT_GE(p.createdAt.toEpochMicros(), before.toEpochMicros());

    // A null visitDate means no date, unlike an unreadable string, which gets the current time.
    const Project noDate = projectFromDocument(R"({"visitDate": null})");
    EXPECT_FALSE(noDate.visitDate.has_value());
}

TEST(ProjectJson, NestedRecordsFollowTheSameRules) {
    const Project p = projectFromDocument(R"({"areas":[{"structures":[{
        "plan":[{"templateId":"safety","decision":3}],
        "records":[{"templateVersion":4.7,"values":[1,2]}, {"values":{"n":{"deep":[1]}}}],
        "photos":[{"fileId":null,"caption":"c"}]}]}]})");
    const Structure& s = p.areas[0].structures[0];
    EXPECT_EQ(s.plan[0].decision, PlanDecision::todo);
    EXPECT_EQ(s.records[0].templateVersion, 4);
    EXPECT_TRUE(s.records[0].values().is_object());
    EXPECT_TRUE(s.records[0].values().empty());
    EXPECT_EQ(s.records[1].values()["n"]["deep"][0], 1);
    ASSERT_EQ(s.photos.size(), 1u);
    EXPECT_FALSE(s.photos[0].fileId.has_value());
    EXPECT_TRUE(s.photos[0].toJson()["fileId"].is_null());
}

// Unlike the shapes tolerated above, a value of the wrong JSON type for a text, flag or number
// field throws. So does a root that is not an object, or text that does not parse.
TEST(ProjectJson, MistypedFieldsMakeTheDocumentUnreadable) {
    const char* documents[] = {
        R"([])",
        R"("text")",
        R"(null)",
        R"({"reportVersion":"2"})",
        R"({"name":5})",
        R"({"name":{"a":1}})",
        R"({"id":true})",
        R"({"areas":[{"name":[]}]})",
        R"({"areas":[{"structures":[{"records":[{"complete":"yes"}]}]}]})",
        R"({"areas":[{"structures":[{"photos":[{"fileId":12}]}]}]})",
        R"({"areas":[{"structures":[{"plan":[{"reason":false}]}]}]})",
        R"({"approval":{"signature":1}})",
        R"({"name":"unterminated)",
        "not json at all",
    };
    for (const char* text : documents) {
        EXPECT_THROW(projectFromDocument(text), DocumentError) << text;
    }
}

TEST(ProjectJson, MistypedFieldErrorNamesTheField) {
    try {
        projectFromDocument(R"({"reportVersion":"2"})");
        FAIL() << "no error";
    } catch (const DocumentError& e) {
        // The message quotes the key, then the expected kind and the kind found.
        EXPECT_STREQ(e.what(), "\"reportVersion\" should be a number but is a text");
    }
}

// Out-of-range numbers clamp to the int limits instead of overflowing.
TEST(ProjectJson, HugeNumbersAndDeepNestingDoNotCrash) {
    const Project p = projectFromDocument(R"({"reportVersion":1e300})");
    EXPECT_EQ(p.reportVersion, std::numeric_limits<int>::max());
    const Project n = projectFromDocument(R"({"reportVersion":-1e300})");
    EXPECT_EQ(n.reportVersion, std::numeric_limits<int>::min());

    const std::string deep = R"({"areas":[{"structures":[{"records":[{"values":{"x":)" +
                             std::string(100000, '[') + std::string(100000, ']') + "}}]}]}]}";
    // 100000 nested arrays must end in DocumentError instead of exhausting the stack.
    EXPECT_THROW(projectFromDocument(deep), DocumentError);
    // Brackets inside strings do not count.
    const std::string inString = R"({"notes":")" + std::string(1000, '[') + R"("})";
    // The 1000 brackets are inside a string, so the notes read as exactly 1000 characters.
    EXPECT_EQ(projectFromDocument(inString).notes.size(), 1000);
}

// With the eight wrapping levels, nested(256, x) puts 248 arrays round x, reaching level 256
// exactly, and nested(257, x) puts one more.
TEST(ProjectJson, NestingUpTo256LevelsIsRead) {
    const auto nested = [](int levels, const std::string& inner) {
        // The project object is the first level, the "values" object the eighth.
        const int arrays = levels - 8;
        return R"({"areas":[{"structures":[{"records":[{"values":{"x":)" +
               std::string(arrays, '[') + inner + std::string(arrays, ']') + "}}]}]}]}";
    };
    EXPECT_NO_THROW(projectFromDocument(nested(256, "1")));
    // parseJson on its own keeps the same 256-level limit.
    EXPECT_NO_THROW(parseJson(nested(256, "1")));
    EXPECT_THROW(projectFromDocument(nested(257, "1")), DocumentError);
    EXPECT_THROW(parseJson(nested(257, "1")), DocumentError);
    // An integer beyond 64 bits sends the text to the reference parser, which keeps the limit.
    const std::string huge = "123456789012345678901234567890";
    EXPECT_NO_THROW(projectFromDocument(nested(256, huge)));
    EXPECT_THROW(projectFromDocument(nested(257, huge)), DocumentError);
    // Both parsers let an empty list sit one level deeper, and no more.
    EXPECT_NO_THROW(projectFromDocument(nested(257, "")));
    EXPECT_THROW(projectFromDocument(nested(258, "")), DocumentError);
    // At 256 levels "[ ]" adds an empty list at level 257, which is allowed. "[[]]" adds a list at
    // 257 holding an empty one at 258, which throws.
    EXPECT_NO_THROW(projectFromDocument(nested(256, huge + ",[ ]")));
    EXPECT_THROW(projectFromDocument(nested(256, huge + ",[[]]")), DocumentError);
}

// Stored documents are read in place from the fast parser's document; a project inside an
// imported zip is read from a Json tree. Both must give the same project or the same error.
TEST(ProjectJson, DocumentAndTreeReadTheSame) {
    // The fixed timestamps and ids keep both readers from filling in the current time or a random
    // UUID, which would make the two projects differ.
    const std::string times =
        R"("createdAt":"2024-01-02T03:04:05","updatedAt":"2024-01-02T03:04:05Z")";
    // The texts include repeated keys, integers at and beyond 64 bits, escapes, tolerated odd
    // shapes and several mistyped fields, so both the success and the error paths are compared.
    const std::string documents[] = {
        projectDocumentText(fullProject()),
        R"({"id":"p","name":"first","name":"second",)" + times +
            R"(,"areas":[{"id":"a","structures":[{"id":"s","records":[{"id":"r","values":{"x":1},)"
            R"("values":{"y":[true,null,"\u00e9\n"],"x":{}},"updatedAt":"2024-01-02T03:04:05"}]}]}]})",
        R"({"id":"p","plan":["a",1,-2,2.5,true,null,{"k":[1]},[1,{"b":2}],18446744073709551615],)"
        R"("reportVersion":18446744073709551615,"visitDate":"2024-01-02T03:04:05+02:00",)" +
            times + "}",
        R"({"id":"p","reportVersion":123456789012345678901234567890,)" + times + "}",
        R"({"id":"p","reportVersion":-1e300,"status":"approved","approval":{"name":"N",)"
        R"("date":"2024-01-02T00:00:00"},)" +
            times + "}",
        R"({"id":"p","areas":[{"id":"a","structures":[{"id":"s","plan":[{"templateId":"t",)"
        R"("decision":"skipped","reason":"r"}],"photos":[{"id":"f","fileId":null,"recordId":"r",)"
        R"("blockId":"b","takenAt":"2024-01-02T03:04:05"}]}]}],)" +
            times + "}",
        R"([])",
        R"({"name":5})",
        R"({"id":7})",
        R"({"visitDate":[],"approval":{"signature":1}})",
        R"({"areas":[{"structures":[{"records":[{"complete":"yes"}]}]}]})",
        R"({"areas":[{"structures":[{"plan":[{"reason":false}]}]}]})",
        R"({"areas":[{"structures":[{"records":[{"templateVersion":"2"}]}]}]})",
        R"({"id":"p","previousProjectId":"e","areas":[{"id":"a","structures":[{"id":"s",)"
        R"("previousStructureId":"s0"},{"id":"t","previousStructureId":null}]}],)" +
            times + "}",
        R"({"previousProjectId":3})",
        R"({"areas":[{"structures":[{"previousStructureId":false}]}]})",
        R"({"id":"p","sitePlans":[{"id":"sp","name":"North","fileId":"f1","pins":[)"
        R"({"structureId":"s","x":0.25,"y":1},{"structureId":"t","x":-2,"y":null}]}],)" +
            times + "}",
        R"({"sitePlans":[{"pins":[{"x":"0.5"}]}]})",
        // Answers of every kind: whole and tiny reals, the integer limits, escapes, a repeated
        // key, nesting.
        R"({"id":"p","areas":[{"id":"a","structures":[{"id":"s","records":[{"id":"r1",)"
        R"("updatedAt":"2024-01-02T03:04:05","values":{"a":1.0,"b":-0.0,"c":1e300,"d":1.5e-7,)"
        R"("e":18446744073709551615,"f":-9223372036854775808,"g":"q\"\\\n\t\u0001é😀",)"
        R"("h":[[],{},[1,[2.25]]],"a":2,"i":null,"j":true,"k":0.1,"l":100.0}},)"
        R"({"id":"r2","updatedAt":"2024-01-02T03:04:05","values":{}},)"
        R"({"id":"r3","updatedAt":"2024-01-02T03:04:05","values":[1]}]}]}],)" +
            times + "}",
        R"({"sitePlans":[{"name":["North"]}]})",
    };
    // Each text is read both ways. Error messages must match exactly, and when both readers
    // succeed the projects and their texts must match.
    for (const std::string& text : documents) {
        std::optional<Project> fromDocument, fromTree;
        std::string documentError, treeError;
        try {
            fromDocument = projectFromDocument(text);
        } catch (const DocumentError& e) {
            documentError = e.what();
        }
        try {
            fromTree = Project::fromJson(Json::parse(text));
        } catch (const DocumentError& e) {
            treeError = e.what();
        } catch (const std::exception& e) {
            // Any other exception from the tree path fails the test for that text, since only
            // DocumentError is expected.
            ADD_FAILURE() << text << ": " << e.what();
        }
        EXPECT_EQ(documentError, treeError) << text;
        EXPECT_EQ(fromDocument.has_value(), fromTree.has_value()) << text;
        if (fromDocument && fromTree) {
            // Written first: a record read from a document writes its answers from their
            // kept text until something asks for them.
            EXPECT_EQ(projectDocumentText(*fromDocument), projectDocumentText(*fromTree)) << text;
            EXPECT_EQ(*fromDocument, *fromTree) << text;
            // Compared again after the equality check, which may have asked for the answers, so
            // text written from the read answers is checked too.
            EXPECT_EQ(projectDocumentText(*fromDocument), projectDocumentText(*fromTree)) << text;
        }
    }
}

// The title trims each part, drops blank ones and joins the rest with " · ". For example, "J-1"
// and "  " give just "J-1".
TEST(ProjectJson, TitleJoinsJobNumberAndName) {
    struct Case {
        const char* jobNumber;
        const char* name;
        const char* title;
    };
    const Case cases[] = {{"", "", ""},
                          {"   ", "Tank farm", "Tank farm"},
                          {"J-1", "", "J-1"},
                          {"J-1", "Tank farm", "J-1 · Tank farm"},
                          {"J-1", "  ", "J-1"}};
    for (const Case& c : cases) {
        Project p;
        p.jobNumber = c.jobNumber;
        p.name = c.name;
        // fromUtf8 is needed because the joining middle dot is not ASCII.
        EXPECT_EQ(p.title(), QString::fromUtf8(c.title));
    }
}

// structures() lists structures in area order. areaOf matches by address, so an equal copy is not
// found.
TEST(ProjectModel, StructuresAreaOfAndLookups) {
    Project p = fullProject();
    Area& second = p.areas.append(Area{});
    Structure& s2 = second.structures.append(Structure{});
    const auto all = p.structures();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1], &s2);
    EXPECT_EQ(p.areaOf(&s2), &second);
    const Structure copy = s2;  // equal but not the same object
    EXPECT_EQ(p.areaOf(&copy), nullptr);

    Structure& s1 = p.areas[0].structures[0];
    EXPECT_EQ(s1.entryFor("cracking"), &s1.plan[0]);
    EXPECT_EQ(s1.entryFor("safety"), nullptr);
    EXPECT_EQ(s1.recordsFor("cracking").size(), 1u);
    // fullProject is approved, and the job then reads as locked.
    EXPECT_TRUE(p.locked());
}

// Each newId call gives a different version-4 UUID, and shortId is eight lowercase hex digits.
TEST(ProjectModel, NewIdsAreVersion4UuidsAndShortIdsTheirStart) {
    const QString a = newId();
    EXPECT_TRUE(kUuid.match(a).hasMatch()) << a.toStdString();
    EXPECT_NE(a, newId());
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{8}$").match(shortId()).hasMatch());
}

}  // namespace
}  // namespace kestrova
