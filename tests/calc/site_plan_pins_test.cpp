/*
 * Tests placedPins, pinSpokenName and structureOverallStatus. placedPins numbers the structures
 * that have a pin with both coordinates set and within 0 to 1. It lists them in the project's area
 * and structure order, not pin order, with a planned-test status and a flag count summed over the
 * structure's records. pinSpokenName turns a placed pin into spoken text. structureOverallStatus
 * works from plan decisions and records alone. The helpers append structures, plan entries,
 * records and pins, so each test builds its project step by step.
 */
#include <gtest/gtest.h>

#include "calc/site_plan_pins.h"
#include "fixtures.h"

namespace kestrova {
namespace {

using fixtures::block;
using fixtures::recordWith;
using fixtures::templateOf;

// A template whose one number flags above 10, or below 40 for exposure "XC".
TestTemplate flagTemplate() {
    Block reading = block(BlockKind::number, "n", "Reading");
    reading.flagAbove = 10;
    Block cover = block(BlockKind::number, "c", "Cover");
    cover.minByExposure = {{"XC", 40}};
    return templateOf({reading, cover});
}

// type matters when name is empty: the spoken name then uses it, as for the Pedestal.
Structure& addStructure(Area& area, const QString& name, const QString& type = {}) {
    Structure& s = area.structures.append(Structure{});
    s.name = name;
    s.type = type;
    return s;
}

void plan(Structure& s, const QString& templateId, PlanDecision decision = PlanDecision::todo) {
    s.plan.append(PlanEntry{templateId, decision, ""});
}

// templateId defaults to "t", the one id templateFor below resolves.
void record(Structure& s, const char* values, bool complete, const QString& templateId = "t") {
    TestRecord& r = s.records.append(recordWith(values));
    r.templateId = templateId;
    r.complete = complete;
}

void pin(SitePlan& p, const QString& structureId, std::optional<double> x,
         std::optional<double> y) {
    p.pins.append(SitePin{structureId, x, y});
}

TEST(PlacedPins, NumberedInJobOrderWithStatusFlagsAndSpokenNames) {
    const TestTemplate tmpl = flagTemplate();
    // Any other template id yields null, and records of such templates add no flags.
    const TemplateOf templateFor = [&](const TestRecord& r) -> const TestTemplate* {
        return r.templateId == "t" ? &tmpl : nullptr;
    };

    Project project;
    Area& north = project.areas.append(Area{});
    north.name = "North";
    Area& south = project.areas.append(Area{});
    south.name = "South";

    // P1: every planned test resolved (one done, one skipped); six flags over two records,
    // two of them from its exposure's minimum.
    Structure& p1 = addStructure(north, "P1");
    // Exposure XC brings in Cover's minimum of 40. The flags are: 20 and 11 above 10, 30 and 12
    // below 40, and each 50 above 10, six in all from complete and incomplete records alike.
    p1.exposure = "XC";
    plan(p1, "t");
    plan(p1, "u", PlanDecision::skipped);
    record(p1, R"({"n": 20, "c": 30})", true);
    record(p1, R"({"n": 11, "c": 12})", false);
    record(p1, R"({"n": 50})", false);
    record(p1, R"({"n": 50})", false);
    // A record of an unknown template counts no flags.
    record(p1, R"({"n": 99})", false, "unknown");
    // P2: one of two planned tests begun, one flag.
    Structure& p2 = addStructure(north, "P2");
    plan(p2, "t");
    plan(p2, "u");
    // P2 has no exposure, so c of 1 is not checked, and only n of 12 flags.
    record(p2, R"({"n": 12, "c": 1})", false);
    // Unnamed: named by its type; nothing planned though a record exists.
    Structure& unnamed = addStructure(south, "", "Pedestal");
    record(unnamed, R"({"n": 1})", true);
    // P3: planned, nothing begun.
    Structure& p3 = addStructure(south, "P3");
    plan(p3, "t");
    // Placed, but off the picture or without a position.
    Structure& off = addStructure(south, "Off");
    Structure& half = addStructure(south, "Half");

    SitePlan sitePlan;
    // Pins are added out of job order, yet the result follows areas and structures. Three pins are
    // left out: the one for an id with no structure, x of 1.2 and the missing y. This keeps the
    // numbers 1 to 4 contiguous, while 0.0 and 1.0 are still kept.
    pin(sitePlan, p3.id, 1.0, 1.0);
    pin(sitePlan, off.id, 1.2, 0.5);
    pin(sitePlan, "deleted-structure", 0.5, 0.5);
    pin(sitePlan, unnamed.id, 0.0, 0.3);
    pin(sitePlan, half.id, 0.4, std::nullopt);
    pin(sitePlan, p2.id, 0.25, 0.75);
    pin(sitePlan, p1.id, 0.5, 0.125);

    const std::vector<PlacedPin> pins = placedPins(project, sitePlan, templateFor);
    struct Expected {
        const Structure* structure;
        const Area* area;
        PlanStatus status;
        int flags;
        double x, y;
        const char* spoken;
    };
    // The spoken name uses "flag" for one and drops the flag part when the count is zero.
    const Expected expected[] = {
        {&p1, &north, PlanStatus::done, 6, 0.5, 0.125, "P1, done, 6 flags"},
        {&p2, &north, PlanStatus::inProgress, 1, 0.25, 0.75, "P2, in progress, 1 flag"},
        {&unnamed, &south, PlanStatus::notStarted, 0, 0.0, 0.3, "Pedestal, not started"},
        {&p3, &south, PlanStatus::notStarted, 0, 1.0, 1.0, "P3, not started"},
    };
    ASSERT_EQ(pins.size(), std::size(expected));
    for (size_t i = 0; i < pins.size(); ++i) {
        const PlacedPin& got = pins[i];
        const Expected& want = expected[i];
        SCOPED_TRACE(want.spoken);
        EXPECT_EQ(got.number, int(i) + 1);
        EXPECT_EQ(got.structure, want.structure);
        EXPECT_EQ(got.area, want.area);
        EXPECT_EQ(got.status, want.status);
        EXPECT_EQ(got.flags, want.flags);
        EXPECT_DOUBLE_EQ(got.x, want.x);
        EXPECT_DOUBLE_EQ(got.y, want.y);
        EXPECT_EQ(pinSpokenName(got), want.spoken);
    }
}

TEST(StructureOverallStatus, FromItsPlannedTests) {
    struct Case {
        const char* what;
        std::vector<PlanDecision> decisions;  // one planned test each, templates a, b, ...
        std::vector<bool> records;            // a record of the i-th test, complete or not
        PlanStatus status;
    };
    // Skipped and left-with-reason decisions count as resolved, and so does a complete record of a
    // planned test. All resolved gives done, none begun or decided gives notStarted, and anything
    // between gives inProgress. Nothing planned is notStarted.
    const Case cases[] = {
        {"nothing planned", {}, {}, PlanStatus::notStarted},
        {"planned, none begun",
         {PlanDecision::todo, PlanDecision::todo},
         {},
         PlanStatus::notStarted},
        {"one begun", {PlanDecision::todo, PlanDecision::todo}, {false}, PlanStatus::inProgress},
        {"one done of two",
         {PlanDecision::todo, PlanDecision::todo},
         {true},
         PlanStatus::inProgress},
        {"one skipped, one not begun",
         {PlanDecision::skipped, PlanDecision::todo},
         {},
         PlanStatus::inProgress},
        {"done and left with a reason",
         {PlanDecision::todo, PlanDecision::leftWithReason},
         {true},
         PlanStatus::done},
        {"all skipped", {PlanDecision::skipped}, {}, PlanStatus::done},
    };
    for (const Case& c : cases) {
        Structure s;
        // Test i plans template 'a' + i, and record i uses the same id, so a record always belongs
        // to a planned test.
        for (size_t i = 0; i < c.decisions.size(); ++i)
            plan(s, QString(QChar('a' + int(i))), c.decisions[i]);
        for (size_t i = 0; i < c.records.size(); ++i)
            record(s, "{}", c.records[i], QString(QChar('a' + int(i))));
        EXPECT_EQ(structureOverallStatus(s), c.status) << c.what;
    }
}

}  // namespace
}  // namespace kestrova
