/*
 * Manages a job's test plan. `refreshJob` lists every template in order, and each template gets a
 * test row from `addRows`. An open test is followed by one chips row per area that has structures.
 * A tick's state comes from `allState`, which counts the structures that plan the test. Taps and
 * chips pass straight to `AppState` plan calls without waiting on them. `open_` is the screen's
 * only state of its own.
 */
#include "plan_screen.h"

#include "main/app_scope.h"
#include "screens/screens.h"
#include "widgets/structure_label.h"

namespace kestrova {

PlanScreen::PlanScreen(AppScope& scope, Project& project, QObject* parent)
    : JobScreen(scope, project, parent) {}

// In a job with structures, the job's default plan is not consulted. For example, a test planned
// on 2 of 3 structures is partly checked, on 3 of 3 it is checked, and on none it is unchecked.
Qt::CheckState PlanScreen::allState(const QString& templateId) const {
    const std::vector<Structure*> structures = project().structures();
    if (structures.empty())
        return project().plan.contains(templateId) ? Qt::Checked : Qt::Unchecked;
    std::size_t planned = 0;
    for (const Structure* structure : structures)
        if (structure->entryFor(templateId)) ++planned;
    if (planned == 0) return Qt::Unchecked;
    return planned == structures.size() ? Qt::Checked : Qt::PartiallyChecked;
}

void PlanScreen::tapTick(const QString& templateId) {
    if (!editable()) return;
    // Only a fully checked test is taken off; a partly checked one is planned everywhere. For
    // example, 2 of 3 planned becomes 3 of 3.
    AppState::unawaited(
        state().planForAll(project(), templateId, allState(templateId) != Qt::Checked));
}

void PlanScreen::toggleOpen(const QString& templateId) {
    // `remove` reports whether the id was present, which turns the set into a toggle. `markStale`
    // then has the rows made again with the row open or closed.
    if (!open_.remove(templateId)) open_.insert(templateId);
    markStale();
}

void PlanScreen::setChip(const QString& templateId, const QString& structureId, bool selected) {
    if (!editable()) return;
    // Acts on the first structure with that id. An unknown id does nothing.
    for (Structure* structure : project().structures())
        if (structure->id == structureId)
            return AppState::unawaited(state().planOn(project(), *structure, templateId, selected));
}

void PlanScreen::buildNewTest() {
    run(buildNewTestFlow(), QStringLiteral("Could not save the test: "));
}

Action PlanScreen::buildNewTestFlow() {
    const std::optional<const TestTemplate*> built =
        co_await openFor<const TestTemplate*>(screens::templateBuilder(*scope(), nullptr));
    // A locked job keeps its plan: the test is saved, not planned.
    if (!built || !*built || !editable()) co_return;
    co_await state().planForAll(project(), (*built)->id, true);
}

void PlanScreen::addRows(const TestTemplate& tmpl, const std::vector<Structure*>& structures,
                         std::vector<PlanRow>& rows) const {
    PlanRow& row = rows.emplace_back();
    row.key = tmpl.id;
    row.kind = QStringLiteral("test");
    row.templateId = tmpl.id;
    row.name = tmpl.name;
    row.description = tmpl.description;
    row.tick = allState(tmpl.id);
    row.editable = editable();
    row.openable = !structures.empty();
    // A job without structures gets no count line and no chips.
    if (!row.openable) return;

    int planned = 0;
    for (const Structure* structure : structures)
        if (structure->entryFor(tmpl.id)) ++planned;
    row.countLine =
        QString::number(planned) + " of " + QString::number(structures.size()) + " structures";
    row.open = open_.contains(tmpl.id);
    if (!row.open) return;
    // The chips come an area at a time, so that only the areas in view are made.
    for (const Area& area : project().areas) {
        if (area.structures.empty()) continue;
        PlanRow& group = rows.emplace_back();
        // The key pairs the test with the area, so each chips row is unique within the list.
        group.key = "chips:" + tmpl.id + "/" + area.id;
        group.kind = QStringLiteral("chips");
        group.templateId = tmpl.id;
        group.editable = editable();
        for (const Structure& structure : area.structures) {
            group.chips.append(QVariantMap{
                {"key", structure.id},
                {"label", structureLabel(structure) + " (" + area.name + ")"},
                {"selected", structure.entryFor(tmpl.id) != nullptr},
                {"enabled", editable() && structure.recordsFor(tmpl.id).empty()},
            });
        }
    }
}

void PlanScreen::refreshJob() {
    const std::vector<Structure*> structures = project().structures();
    std::vector<PlanRow> rows;
    for (const TestTemplate* tmpl : state().templateList()) addRows(*tmpl, structures, rows);
    // Marks the first and last rows so that the whole list reads as one card. An empty template
    // list leaves nothing to mark.
    if (!rows.empty()) {
        rows.front().cardTop = true;
        rows.back().cardBottom = true;
    }
    rows_.show(std::move(rows));
}

namespace screens {

std::unique_ptr<ScreenController> plan(AppScope& scope, Project& project) {
    return std::make_unique<PlanScreen>(scope, project);
}

}  // namespace screens
}  // namespace kestrova
