// The record screen on an entry of every built-in test of the example job (entries the job
// lacks are made in memory, never saved), scrolled to the results, with the question before
// marking complete, and the photo viewer; and a new crack entry of a follow-up visit beside
// last time's answers.
#include <QQuickItem>
#include <functional>

#include "app_state/app_state.h"
#include "app_state/next_visit.h"
#include "screens/record_screen/record_controller.h"
#include "screens/screens.h"
#include "snapshot.h"

namespace kestrova::snapshot {
namespace {

Structure* structureNamed(Project& project, const QString& name) {
    for (Structure* s : project.structures())
        if (s->name == name) return s;
    return nullptr;
}

// An entry of the structure for the test: the first held, or one made in memory with these
// answers.
TestRecord& entryOf(Structure& structure, const QString& templateId, const Json& answers = {}) {
    const std::vector<TestRecord*> held = structure.recordsFor(templateId);
    if (!held.empty()) return *held.front();
    TestRecord record;
    record.templateId = templateId;
    if (answers.is_object()) record.values() = answers;
    return structure.records.append(std::move(record));
}

RecordController* show(AppScope& scope, Project& project, Structure& structure,
                       TestRecord& record) {
    auto screen = screens::record(scope, project, structure, record);
    auto* controller = qobject_cast<RecordController*>(screen.get());
    scope.navigator()->push(std::move(screen));
    return controller;
}

bool recordShots(Snapshots& s) {
    AppState& state = s.scope.state();
    if (state.projects().empty()) return false;
    Project& project = state.projects()[0];
    Structure* p1 = structureNamed(project, "P1");
    Structure* p2 = structureNamed(project, "P2");
    Structure* ps04 = structureNamed(project, "PS-04");
    if (!p1 || !p2 || !ps04) return false;

    const Json tap = {{"faces",
                       {{"rows",
                         {{{"id", "r0"}, {"cells", {{"checked", true}, {"sound", "Solid"}}}},
                          {{"id", "r2"},
                           {"cells",
                            {{"checked", true},
                             {"sound", "Hollow"},
                             {"hollow", "Lower third, 300 x 200"},
                             {"photo", "IMG 0142"}}}}}}}}};
    const Json scanner = {{"surface", {"Top face", "Side face"}},
                          {"detect", "Detected"},
                          {"dia", 16.0},
                          {"cover", 35.0}};
    const Json surroundings = {{"features", {"Ponding water", "Vegetation"}},
                               {"description", "Low spot beside the plinth holds water."}};
    struct Entry {
        const char* name;
        Structure* structure;
        QString templateId;
        Json answers;
    };
    const Entry entries[] = {
        {"safety", p1, "safety", {}},     {"photos", p1, "photos", {}},
        {"geometry", p1, "geometry", {}}, {"cracking", p1, "cracking", {}},
        {"tap", p1, "tap", tap},          {"surface", p1, "surface", {}},
        {"schmidt", p1, "schmidt", {}},   {"scanner", p2, "scanner", scanner},
        {"anchor", p1, "anchor", {}},     {"surroundings", ps04, "surroundings", surroundings},
        {"pipe", ps04, "pipe", {}},       {"geometry-in-progress", p2, "geometry", {}},
    };
    bool ok = true;
    for (const Entry& e : entries) {
        TestRecord& record = entryOf(*e.structure, e.templateId, e.answers);
        ok = s.shootBoth(QStringLiteral("record-") + e.name, [&](QQuickItem&) {
            show(s.scope, project, *e.structure, record);
        }) && ok;
    }
    for (const auto& [name, dy] :
         {std::pair{"record-cracking-scrolled", 700}, std::pair{"record-schmidt-scrolled", 560}}) {
        const QString templateId = QString(name).section('-', 1, 1);
        ok = s.shootBoth(name, [&, dy = dy](QQuickItem& root) {
            show(s.scope, project, *p1, *p1->recordsFor(templateId).front());
            settle(400);
            scrollBy(root, dy);
        }) && ok;
    }

    // A new crack entry, not saved: the question before marking it complete, and its photo.
    TestRecord& crack = p2->records.append(TestRecord{});
    crack.templateId = "cracking";
    crack.label = "Crack 1";
    Photo& photo = p2->photos.append(Photo{});
    photo.recordId = crack.id;
    photo.blockId = "photo";
    photo.caption = "Crack card in frame";
    ok = s.shootBoth("record-mark-complete", [&](QQuickItem&) {
        show(s.scope, project, *p2, crack)->markComplete();
    }) && ok;
    ok = s.shootBoth("record-photo-viewer", [&](QQuickItem&) {
        RecordController* screen = show(s.scope, project, *p2, crack);
        screen->form()->openPhoto("photo", photo.id);
    }) && ok;
    ok = s.shoot("record-locked", QSize(1280, 720), [&](QQuickItem&) {
        project.status = ProjectStatus::approved;
        show(s.scope, project, *p1, *p1->recordsFor("schmidt").front());
    }) && ok;
    project.status = ProjectStatus::draft;

    // The next visit of the job, in memory: a crack entry on P1 with its location typed, beside
    // last time's answers, then scrolled to the photo; and a table's entry, scrolled to its end.
    Project& next = state.projects().append(nextVisitOf(project));
    Structure* nextP1 = structureNamed(next, "P1");
    if (!nextP1) return false;
    TestRecord& followUp = nextP1->records.append(TestRecord{});
    followUp.templateId = "cracking";
    followUp.label = "Crack 1";
    followUp.values() = {{"location", "North face, low"}};
    ok = s.shootBoth("record-follow-up", [&](QQuickItem&) {
        show(s.scope, next, *nextP1, followUp);
    }) && ok;
    ok = s.shootBoth("record-follow-up-scrolled", [&](QQuickItem& root) {
        show(s.scope, next, *nextP1, followUp);
        settle(400);
        scrollBy(root, 900);
    }) && ok;
    TestRecord& defects = nextP1->records.append(TestRecord{});
    defects.templateId = "surface";
    defects.label = "Defect area 1";
    ok = s.shootBoth("record-follow-up-table", [&](QQuickItem& root) {
        show(s.scope, next, *nextP1, defects);
        settle(400);
        scrollBy(root, 700);
    }) && ok;
    // The earlier visit's job not in this data folder.
    const QString earlierId = next.previousProjectId;
    next.previousProjectId = QStringLiteral("elsewhere");
    ok = s.shoot("record-follow-up-not-here", QSize(420, 860), [&](QQuickItem&) {
        show(s.scope, next, *nextP1, followUp);
    }) && ok;
    next.previousProjectId = earlierId;

    TestRecord& lost = p2->records.append(TestRecord{});
    lost.templateId = "retired";
    ok = s.shoot("record-test-not-found", QSize(1280, 720), [&](QQuickItem&) {
        show(s.scope, project, *p2, lost);
    }) && ok;
    return ok;
}

const RegisterShots registered("record", recordShots);

}  // namespace
}  // namespace kestrova::snapshot
