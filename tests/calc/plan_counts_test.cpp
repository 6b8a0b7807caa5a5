/*
 * Checks how a structure's plan entries and test records give each template a plan status. It also
 * checks how countsFor adds those statuses, over plan entries only, into totals and a progress
 * fraction.
 */
#include <gtest/gtest.h>

#include "calc/plan_counts.h"

namespace kestrova {
namespace {

TestRecord& addRecord(Structure& s, const QString& templateId, bool complete) {
    TestRecord& r = s.records.append(TestRecord{});
    r.templateId = templateId;
    r.complete = complete;
    return r;
}

TEST(StatusOf, DecisionWinsThenAnyCompleteRecordThenAnyRecord) {
    struct Case {
        const char* what;
        std::optional<PlanDecision> decision;  // none: no plan entry
        std::vector<bool> records;             // complete flag of each record
        PlanStatus status;
    };
    const Case cases[] = {
        {"planned, no record", PlanDecision::todo, {}, PlanStatus::notStarted},
        {"two incomplete records", PlanDecision::todo, {false, false}, PlanStatus::inProgress},
        {"one of two complete", PlanDecision::todo, {false, true}, PlanStatus::done},
        {"skipped over a complete record", PlanDecision::skipped, {true}, PlanStatus::skipped},
        {"reason over a complete record",
         PlanDecision::leftWithReason,
         {true},
         PlanStatus::leftWithReason},
        {"skipped, no record", PlanDecision::skipped, {}, PlanStatus::skipped},
        {"records without an entry", std::nullopt, {false}, PlanStatus::inProgress},
        {"complete without an entry", std::nullopt, {true}, PlanStatus::done},
        {"nothing at all", std::nullopt, {}, PlanStatus::notStarted},
    };
    for (const Case& c : cases) {
        Structure s;
        // Every structure also plans and completes another template, which must not change the
        // status of cracking.
        s.plan.append(PlanEntry{"other", PlanDecision::skipped, ""});
        if (c.decision) s.plan.append(PlanEntry{"cracking", *c.decision, "reason"});
        addRecord(s, "other", true);
        for (const bool complete : c.records) addRecord(s, "cracking", complete);
        EXPECT_EQ(s.statusOf("cracking"), c.status) << c.what;
    }
}

TEST(StatusOf, FirstEntryForATemplateDecides) {
    Structure s;
    s.plan.append(PlanEntry{"cracking", PlanDecision::todo, ""});
    s.plan.append(PlanEntry{"cracking", PlanDecision::skipped, ""});
    EXPECT_EQ(s.entryFor("cracking"), &s.plan[0]);
    EXPECT_EQ(s.statusOf("cracking"), PlanStatus::notStarted);
    EXPECT_EQ(PlanStatusLabel::label(PlanStatus::leftWithReason), "Not done (reason given)");
}

TEST(CountsFor, CountsPlanEntriesOnly) {
    Area area;
    Structure& p1 = area.structures.append(Structure{});
    for (const char* id : {"done", "skipped", "progress", "todo"})
        p1.plan.append(PlanEntry{id, PlanDecision::todo, ""});
    p1.plan[1].decision = PlanDecision::skipped;
    addRecord(p1, "done", false);
    addRecord(p1, "done", true);
    addRecord(p1, "progress", false);
    addRecord(p1, "unplanned", true);

    const PlanCounts one = countsFor({&p1});
    // p1 gives one each of done, skipped, in progress and not started, and none left with a
    // reason; the record of the unplanned template adds nothing.
    EXPECT_EQ(one, (PlanCounts{1, 0, 1, 1, 1}));
    EXPECT_EQ(one.total(), 4);
    // Done and skipped are resolved, so 2 of 4 gives a fraction of 0.5.
    EXPECT_EQ(one.resolved(), 2);
    EXPECT_EQ(one.remaining(), 2);
    EXPECT_DOUBLE_EQ(one.fraction(), 0.5);

    Structure& p2 = area.structures.append(Structure{});
    p2.plan.append(PlanEntry{"cracking", PlanDecision::leftWithReason, "flooded"});
    area.structures.append(Structure{});  // nothing planned

    const PlanCounts all = countsFor(area.structures);
    EXPECT_EQ(all, (PlanCounts{1, 1, 1, 1, 1}));
    // p2's left-with-reason entry also counts as resolved, so 3 of 5 gives 0.6, and the structure
    // with nothing planned adds nothing.
    EXPECT_DOUBLE_EQ(all.fraction(), 0.6);
    const std::vector<Structure*> pointers = {&p1, &p2, nullptr};
    // A list of pointers gives the same counts, and a null pointer in it adds nothing.
    EXPECT_EQ(countsFor(pointers), all);

    const PlanCounts none = countsFor({&area.structures[2]});
    EXPECT_EQ(none.total(), 0);
    // With no entries the fraction is 0 rather than a division by zero.
    EXPECT_EQ(none.fraction(), 0.0);
}

}  // namespace
}  // namespace kestrova
