// Compare and merge over the example job and a conflict copy of it held in memory only (the
// snapshot tool writes nothing): the differences with nothing chosen yet, every choice made
// further down, and an approved job that cannot take a merge.
#include <QQuickItem>

#include "app_state/app_state.h"
#include "app_state/document_copies.h"
#include "models/ids.h"
#include "screens/screens.h"
#include "snapshot.h"

namespace kestrova::snapshot {
namespace {

// The first job with a test entry, or null.
Project* jobWithEntries(AppState& state) {
    for (Project& p : state.projects())
        for (Structure* s : p.structures())
            if (!s->records.empty() && p.conflictOf.isEmpty()) return &p;
    return nullptr;
}

// Makes the copy: the client and a test entry changed on both sides, a structure only the copy
// holds.
Project& makeCopy(AppState& state, Project& job) {
    Project copy = job;
    copy.id = newId();
    copy.name += kConflictCopySuffix;
    copy.conflictOf = job.id;
    copy.client = "Harbour Board (site office)";
    copy.areas.front().structures.append(Structure{}).name = "P9";
    TestRecord& theirs = copy.structures().front()->records.front();
    theirs.values()["note"] = "Checked again from the other laptop";
    theirs.updatedAt = DateTime::fromFields(2026, 12, 15, 16, 40);
    job.client = "Harbour Board";
    TestRecord& mine = job.structures().front()->records.front();
    mine.values()["note"] = "Checked again on this laptop";
    mine.updatedAt = DateTime::fromFields(2026, 12, 15, 17, 5);
    return state.projects().append(std::move(copy));
}

bool mergeShots(Snapshots& s) {
    AppScope& scope = s.scope;
    Project* job = jobWithEntries(scope.state());
    if (!job) return false;
    const Project original = *job;
    Project& copy = makeCopy(scope.state(), *job);
    bool ok = true;
    ok = s.shootBoth("merge", [&](QQuickItem&) {
        scope.navigator()->push(screens::mergeCopy(scope, copy));
    }) && ok;
    ok = s.shootBoth("merge-chosen", [&](QQuickItem& root) {
        scope.navigator()->push(screens::mergeCopy(scope, copy));
        settle(300);
        QMetaObject::invokeMethod(scope.navigator()->top(), "preferForAll",
                                  Q_ARG(QString, QStringLiteral("copy")));
        settle(200);
        scrollBy(root, 420);
    }) && ok;
    job->status = ProjectStatus::approved;
    ok = s.shoot("merge-locked", QSize(1280, 720), [&](QQuickItem&) {
        scope.navigator()->push(screens::mergeCopy(scope, copy));
    }) && ok;
    scope.state().projects().remove(&copy);
    *job = original;
    return ok;
}

const RegisterShots registered("merge", mergeShots);

}  // namespace
}  // namespace kestrova::snapshot
