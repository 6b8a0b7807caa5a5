// The project and plan screens: the example job (top, middle and end of its list), a new job,
// an approved job, the dialogs they open, its menu, a job with two site plans (and the question
// of which page of a drawing to use), a follow-up job (with the changes on its
// summary), one whose earlier job is not here, and a conflict copy. Jobs made for a picture are
// added to the list in memory only: nothing is written to the data folder.
#include <QQuickItem>
#include <cstdio>
#include <functional>
#include <memory>

#include "app_state/app_state.h"
#include "app_state/document_copies.h"
#include "app_state/next_visit.h"
#include "main/navigator.h"
#include "platform/dialogs.h"
#include "screens/plan_screen/plan_screen.h"
#include "screens/project_screen/project_screen.h"
#include "screens/summary_screen/summary_screen.h"
#include "snapshot.h"
#include "widgets/add_structures.h"

namespace kestrova::snapshot {
namespace {

Project* exampleJob(AppScope& scope) {
    for (Project& project : scope.state().projects())
        if (project.jobNumber == "EX-001") return &project;
    return nullptr;
}

// A job held in the list for the pictures, never saved.
Project& heldJob(AppScope& scope, Project project) {
    return scope.state().projects().append(std::make_unique<Project>(std::move(project)));
}

// Scrolls the list that shows `model` to `contentY`, or to its end when negative.
void scrollList(QQuickItem& root, QObject* model, qreal contentY) {
    for (QQuickItem* child : root.findChildren<QQuickItem*>()) {
        if (!child->inherits("QQuickListView") ||
            child->property("model").value<QObject*>() != model)
            continue;
        if (contentY < 0)
            QMetaObject::invokeMethod(child, "positionViewAtEnd");
        else
            child->setProperty("contentY", contentY);
        return;
    }
}

bool projectShots(Snapshots& s) {
    AppScope& scope = s.scope;
    Navigator& navigator = *scope.navigator();
    Project* example = exampleJob(scope);
    if (!example) {
        std::fprintf(stderr, "the data folder holds no example job (EX-001)\n");
        return false;
    }
    // Shows the project screen of a job, scrolled to `contentY` (or its end when negative).
    const auto project = [&](Project& job, qreal contentY = 0) {
        return [&job, &navigator, &scope, contentY](QQuickItem& root) {
            auto screen = std::make_unique<ProjectScreen>(scope, job);
            QObject* rows = screen->rows();
            navigator.push(std::move(screen));
            settle(400);
            if (contentY != 0) scrollList(root, rows, contentY);
        };
    };

    Project blank;
    blank.areas.append(Area{}).name = "Area 1";
    blank.plan = {"safety", "photos", "geometry", "cracking", "surface"};
    blank.visitDate = DateTime::now();
    Project& fresh = heldJob(scope, std::move(blank));
    Project approvedJob = *example;
    approvedJob.id = "snapshot-approved";
    approvedJob.status = ProjectStatus::approved;
    approvedJob.approval = Approval{"A. Engineer", "CPEng", "A. Engineer", DateTime::now()};
    Project& approved = heldJob(scope, std::move(approvedJob));

    bool ok = true;
    ok = s.shootBoth("project-example", project(*example)) && ok;
    ok = s.shootBoth("project-example-areas", project(*example, 420)) && ok;
    ok = s.shootBoth("project-example-end", project(*example, -1)) && ok;
    ok = s.shootBoth("project-new", project(fresh)) && ok;
    ok = s.shoot("project-new-end", QSize(1280, 720), project(fresh, -1)) && ok;
    ok = s.shootBoth("project-approved", project(approved)) && ok;
    ok = s.shoot("project-approved-areas", QSize(1280, 720), project(approved, 420)) && ok;

    // The dialogs over the example job's screen.
    const auto withDialog = [&](std::function<void()> ask) {
        return [&, ask](QQuickItem& root) {
            project (*example)(root);
            ask();
        };
    };
    const auto addStructures = [&scope](bool run) {
        return [&scope, run] {
            auto model = std::make_unique<AddStructuresModel>(3);
            model->setRunMode(run);
            scope.dialogs().request(
                {kAddStructuresDialog, {{"title", "Add structures"}}, std::move(model)});
        };
    };
    ok = s.shootBoth("project-add-structures-one", withDialog(addStructures(false))) && ok;
    ok = s.shootBoth("project-add-structures-run", withDialog(addStructures(true))) && ok;
    ok = s.shoot("project-new-area", QSize(1280, 720), withDialog([&scope] {
                     scope.dialogs().askText("Area 3", "New area",
                                             "e.g. Pipe rack 1, Tank farm, Level 2");
                 })) &&
         ok;
    ok = s.shoot("project-delete-area", QSize(1280, 720), withDialog([&scope] {
                     scope.dialogs().confirm(
                         "Delete Pipe rack 1?",
                         "This removes the area and all its structures, tests and photos.");
                 })) &&
         ok;

    // A job with two site plans, one with pins; and the page of a drawing asked for.
    Project plannedJob = *example;
    plannedJob.id = "snapshot-site-plans";
    SitePlan& layout = plannedJob.sitePlans.append(SitePlan{});
    layout.name = "Site layout";
    for (const Structure* structure : plannedJob.structures())
        layout.pins.append(SitePin{structure->id, 0.3, 0.4});
    layout.pins[2].x = 1.5;
    plannedJob.sitePlans.append(SitePlan{}).name =
        "S-201 Line 12 supports, general arrangement, page 2";
    Project& planned = heldJob(scope, std::move(plannedJob));
    const auto sitePlans = [&](Project& job) {
        return [&project, &job](QQuickItem& root) {
            project(job, 420)(root);
            settle(200);
            scrollTo(root, "Site plan");
        };
    };
    ok = s.shootBoth("project-site-plans", sitePlans(planned)) && ok;
    ok = s.shoot("project-site-plans-none", QSize(420, 860), sitePlans(*example)) && ok;
    Project lockedPlans = planned;
    lockedPlans.id = "snapshot-site-plans-locked";
    lockedPlans.status = ProjectStatus::approved;
    Project& plannedLocked = heldJob(scope, std::move(lockedPlans));
    ok = s.shoot("project-site-plans-approved", QSize(1280, 720), sitePlans(plannedLocked)) && ok;
    ok = s.shoot("project-site-plan-page", QSize(420, 860), [&](QQuickItem& root) {
        sitePlans(planned)(root);
        scope.dialogs().askText("1", "Which page of S-201.pdf?", "Page (1 to 4)");
    }) && ok;

    // The plan screen: as it opens, with a test open on its structures, and approved.
    const auto plan = [&](Project& job, const QString& openTest, qreal contentY = 0) {
        return [&job, &navigator, &scope, openTest, contentY](QQuickItem& root) {
            auto screen = std::make_unique<PlanScreen>(scope, job);
            PlanScreen* shown = screen.get();
            QObject* rows = shown->tests();
            navigator.push(std::move(screen));
            if (!openTest.isEmpty()) shown->toggleOpen(openTest);
            settle(400);
            if (contentY != 0) scrollList(root, rows, contentY);
        };
    };
    ok = s.shootBoth("plan-example", plan(*example, {})) && ok;
    ok = s.shootBoth("plan-example-open", plan(*example, "schmidt", 480)) && ok;
    ok = s.shoot("plan-example-end", QSize(1280, 720), plan(*example, {}, -1)) && ok;
    ok = s.shoot("plan-approved", QSize(1280, 720), plan(approved, {})) && ok;
    ok = s.shoot("plan-no-structures", QSize(1280, 720), plan(fresh, {})) && ok;

    // The menu of the example job.
    ok = s.shootBoth("project-menu", [&](QQuickItem& root) {
        project (*example)(root);
        for (QQuickItem* item : root.findChildren<QQuickItem*>())
            if (item->metaObject()->indexOfMethod("openMenu(bool)") >= 0)
                QMetaObject::invokeMethod(item, "openMenu", Q_ARG(bool, false));
    }) && ok;

    // The next inspection of the example job, with P1's first two cracks looked at again: one
    // better, one worse.
    Project nextVisit = nextVisitOf(*example);
    nextVisit.id = "snapshot-follow-up";
    if (const TestTemplate* cracking = scope.state().templates().value("cracking")) {
        Structure& p1 = *nextVisit.structures()[0];
        for (const auto& [label, values] :
             {std::pair{"Crack 1", R"({"vertical":"N","bolts":"Y","width":0.3})"},
              std::pair{"Crack 2", R"({"horizontal":"Y","diagonal":"Y","width":0.15})"}}) {
            TestRecord& record = p1.records.append(TestRecord{});
            record.templateId = cracking->id;
            record.templateVersion = cracking->version;
            record.label = label;
            record.values() = Json::parse(values);
        }
    }
    Project& followUp = heldJob(scope, std::move(nextVisit));
    Project orphanJob = nextVisitOf(*example);
    orphanJob.id = "snapshot-orphan";
    orphanJob.previousProjectId = "gone";
    Project& orphan = heldJob(scope, std::move(orphanJob));
    Project copyJob = *example;
    copyJob.id = "snapshot-copy";
    copyJob.name += kConflictCopySuffix;
    copyJob.conflictOf = example->id;
    Project& copy = heldJob(scope, std::move(copyJob));
    ok = s.shootBoth("project-follow-up", project(followUp)) && ok;
    ok = s.shoot("project-follow-up-not-here", QSize(420, 860), project(orphan)) && ok;
    ok = s.shootBoth("project-conflict-copy", project(copy)) && ok;

    // The summary scrolled by `dy`, on its own page's view.
    const auto summary = [&](Project& job, qreal dy) {
        return [&job, &navigator, &scope, dy](QQuickItem& root) {
            auto screen = std::make_unique<SummaryScreen>(scope, job);
            QObject* shown = screen.get();
            navigator.push(std::move(screen));
            settle(400);
            for (QQuickItem* page : root.findChildren<QQuickItem*>())
                if (page->property("controller").value<QObject*>() == shown) {
                    scrollBy(*page, dy);
                    break;
                }
        };
    };
    ok = s.shoot("summary-follow-up", QSize(1280, 720), summary(followUp, 420)) && ok;
    ok = s.shoot("summary-follow-up", QSize(420, 860), summary(followUp, 620)) && ok;
    ok = s.shoot("summary-follow-up-not-here", QSize(420, 860), summary(orphan, 330)) && ok;

    for (Project* held : {&approved, &fresh, &followUp, &orphan, &copy, &planned, &plannedLocked})
        scope.state().projects().remove(held);
    return ok;
}

const RegisterShots registered("project", projectShots);

}  // namespace
}  // namespace kestrova::snapshot
