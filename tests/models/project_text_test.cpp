#include <gtest/gtest.h>

#include <functional>

#include "models/project.h"
#include "models/project_text.h"

namespace kestrova {
namespace {

QByteArray joined(const ProjectText& text) {
    QByteArray all;
    for (const QByteArray& piece : text.pieces()) all += piece;
    return all;
}

QByteArray whole(const Project& project) {
    return QByteArray::fromStdString(projectDocumentText(project));
}

Structure& addStructure(Area& area, const QString& name) {
    Structure& s = area.structures.append(Structure{});
    s.name = name;
    s.type = "Pedestal";
    s.plan.append(PlanEntry{"cracking", PlanDecision::todo, ""});
    TestRecord& r = s.records.append(TestRecord{});
    r.templateId = "cracking";
    r.values() = Json::parse(R"({"width":0.3,"notes":"hairline \"crack\""})");
    return s;
}

// Two areas, one of them empty, and structures with answers and odd text.
Project sampleJob() {
    Project p;
    p.name = "Unit 4 \u00e9\u2013 pedestals";
    p.previousProjectId = "earlier";
    Area& a = p.areas.append(Area{});
    a.name = "North";
    addStructure(a, "P1");
    addStructure(a, "P2\nsecond line");
    p.areas.append(Area{}).name = "Empty area";
    Area& c = p.areas.append(Area{});
    // Text that looks like what stands for a structure while the text is made.
    addStructure(c, QString(QChar(1)) + "structure-1");
    return p;
}

TEST(ProjectText, PiecesJoinToTheDocumentText) {
    const std::vector<std::pair<const char*, Project>> jobs = {
        {"no areas", Project{}},
        {"sample", sampleJob()},
    };
    for (const auto& [name, job] : jobs) {
        SCOPED_TRACE(name);
        ProjectText text;
        text.rebuild(job);
        EXPECT_EQ(joined(text), whole(job));
    }
}

// After each change, the text updated for the structure changed reads as the whole job made
// anew: a change to that structure and the job's own fields is taken; any change that moves,
// adds or removes structures makes it all again.
TEST(ProjectText, AnUpdateForOneStructureReadsAsTheWholeJob) {
    Project job = sampleJob();
    ProjectText text;
    text.rebuild(job);
    const std::vector<std::pair<const char*, std::function<Structure&(Project&)>>> changes = {
        {"an answer typed",
         [](Project& p) -> Structure& {
             Structure& s = *p.structures()[1];
             s.records[0].values()["width"] = 0.45;
             return s;
         }},
        {"the job's fields and the structure's name",
         [](Project& p) -> Structure& {
             p.notes = "Rain from 11:00";
             p.updatedAt = DateTime::fromFields(2026, 5, 1, 10, 0);
             Structure& s = *p.structures()[0];
             s.name = "P1a";
             return s;
         }},
        {"a structure added",
         [](Project& p) -> Structure& { return addStructure(p.areas[1], "P9"); }},
        {"a structure removed",
         [](Project& p) -> Structure& {
             p.areas[0].structures.remove(&p.areas[0].structures[0]);
             return *p.structures()[0];
         }},
        {"a structure moved to the next area, the order kept",
         [](Project& p) -> Structure& {
             OwnedList<Structure>& from = p.areas[0].structures;
             auto moved = from.take(&from[from.size() - 1]);
             return p.areas[1].structures.insert(0, std::move(moved));
         }},
        {"structures in another order",
         [](Project& p) -> Structure& {
             p.areas.move(0, 2);
             return *p.structures()[0];
         }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        const Structure& changed = change(job);
        text.update(job, changed);
        EXPECT_EQ(joined(text), whole(job));
    }
}

TEST(ProjectText, AnUpdateBeforeAnyTextOrAfterClearMakesItAll) {
    Project job = sampleJob();
    ProjectText text;
    text.update(job, *job.structures()[0]);
    EXPECT_EQ(joined(text), whole(job));
    text.clear();
    EXPECT_TRUE(text.pieces().empty());
    job.structures()[2]->notes = "Checked again";
    text.update(job, *job.structures()[2]);
    EXPECT_EQ(joined(text), whole(job));
    // The job's own fields only, then with an area added.
    job.client = "Refinery \"East\"";
    text.updateOwnFields(job);
    EXPECT_EQ(joined(text), whole(job));
    job.areas.append(Area{}).name = "South";
    text.updateOwnFields(job);
    EXPECT_EQ(joined(text), whole(job));
}

}  // namespace
}  // namespace kestrova
