/*
 * Builds the project screen's list in one pass, section by section: areas and structures, site
 * plans, test plan, progress and finish. Each section marks its first row `cardTop` and its last
 * row `cardBottom`. `addAreas` sums the plan counts into `jobCounts_`, which `addProgress` then
 * reads. The free functions make the subtitle and count texts that the rows show.
 */
#include "project_rows.h"

#include <QHash>

#include "app_state/app_state.h"
#include "calc/plan_counts.h"
#include "calc/results.h"
#include "widgets/display_texts.h"
#include "widgets/structure_label.h"

namespace kestrova {
namespace {

// The name of each test by its template id, from the latest version of each.
class TemplateNames {
  public:
    explicit TemplateNames(const AppState& state) : latest_(state.templates()) {}
    QString operator()(const QString& templateId) const {
        const TestTemplate* tmpl = latest_.value(templateId, nullptr);
        // An id with no template falls back to the id itself as the name.
        return tmpl ? tmpl->name : templateId;
    }

  private:
    QHash<QString, const TestTemplate*> latest_;
};

class RowsBuilder {
  public:
    RowsBuilder(const Project& project, const AppState& state)
        : project_(project), names_(state), editable_(!project.locked()) {}

    // `addAreas` must run before `addProgress`, because it fills `jobCounts_`.
    std::vector<ProjectRow> build() {
        addAreas();
        addSitePlans();
        addPlan();
        addProgress();
        addFinish();
        return std::move(rows_);
    }

  private:
    ProjectRow& add(const QString& kind, const QString& key) {
        ProjectRow& row = rows_.emplace_back();
        row.kind = kind;
        // Every row takes the job's lock state, so a locked job shows no edit buttons.
        row.editable = editable_;
        // A document that plans one test twice on a structure repeats a key: the list's model
        // tells such rows apart.
        row.key = key;
        return row;
    }

    void addAreas() {
        ProjectRow& head = add("areasHead", "areas");
        head.cardTop = true;
        head.title = QStringLiteral("Areas and structures");
        head.subtitle = QStringLiteral("Group structures by area, then open one to inspect it");
        head.buttonText = editable_ ? QStringLiteral("Area") : QString();
        if (project_.areas.empty()) {
            ProjectRow& hint = add("noAreas", "noAreas");
            hint.title = QStringLiteral("Start by adding an area, such as \"Pipe rack 1\".");
            hint.buttonText = editable_ ? QStringLiteral("Add area") : QString();
        }
        for (const Area& area : project_.areas) addArea(area);
        // The last row is the hint when there are no areas, or otherwise the last area's final
        // row.
        rows_.back().cardBottom = true;
    }

    void addArea(const Area& area) {
        // The head's index is kept because the later `add` calls may grow `rows_` and invalidate
        // `head`. Its counts are therefore written through the index.
        const std::size_t headAt = rows_.size();
        ProjectRow& head = add("areaHead", "area:" + area.id);
        head.targetId = area.id;
        head.areaTop = true;
        head.title = area.name.isEmpty() ? QStringLiteral("Area") : area.name;
        PlanCounts areaCounts;
        for (const Structure& structure : area.structures) {
            ProjectRow& row = add("structure", "structure:" + structure.id);
            row.targetId = structure.id;
            row.title = structureLabel(structure);
            row.subtitle = structureSubtitle(structure);
            const PlanCounts counts = countsFor({&structure});
            areaCounts += counts;
            row.counts = PlanCountsValue(counts);
        }
        rows_[headAt].counts = PlanCountsValue(areaCounts);
        // For example, structures with counts of 2 and 3 tests give the head a total of 5 and a
        // plan. With no structures the total is 0, and there is no plan.
        rows_[headAt].hasPlan = areaCounts.total() > 0;
        jobCounts_ += areaCounts;
        if (editable_) {
            ProjectRow& button = add("addStructures", "add:" + area.id);
            button.targetId = area.id;
            button.buttonText = QStringLiteral("Add structures");
            // Every area has this button: a screen reader tells them apart by the area.
            button.title = area.name;
        }
        // This marks the button, or, in a locked job, the last structure or the head itself.
        rows_.back().areaBottom = true;
    }

    void addSitePlans() {
        ProjectRow& head = add("sitePlansHead", "sitePlans");
        head.cardTop = true;
        head.title = QStringLiteral("Site plan");
        if (!project_.sitePlans.empty())
            head.subtitle = QStringLiteral("Where each structure stands");
        else if (editable_)
            head.subtitle = QStringLiteral("Pin structures on a drawing of the site");
        else
            head.subtitle = QStringLiteral("No site plan");
        head.buttonText = editable_ ? QStringLiteral("Add site plan") : QString();
        for (const SitePlan& plan : project_.sitePlans) {
            ProjectRow& row = add("sitePlan", "sitePlan:" + plan.id);
            row.targetId = plan.id;
            row.title = plan.name.isEmpty() ? QStringLiteral("Site plan") : plan.name;
            row.subtitle = placedText(project_, plan);
        }
        rows_.back().cardBottom = true;
    }

    void addPlan() {
        ProjectRow& plan = add("plan", "plan");
        plan.cardTop = plan.cardBottom = true;
        plan.title = QStringLiteral("Test plan");
        plan.subtitle =
            project_.plan.isEmpty()
                ? QStringLiteral("Choose which tests you will carry out")
                : QString::number(project_.plan.size()) + " tests planned for this site";
        plan.buttonText = editable_ ? QStringLiteral("Choose tests") : QStringLiteral("View");
        // The chips follow the plan's order, and each is named by `TemplateNames`.
        for (const QString& id : project_.plan) plan.chips.append(names_(id));
    }

    void addProgress() {
        ProjectRow& head = add("progressHead", "progress");
        head.cardTop = true;
        head.title = QStringLiteral("Progress");
        head.subtitle = progressSubtitle(jobCounts_);
        head.counts = PlanCountsValue(jobCounts_);
        for (const Area& area : project_.areas) {
            for (const Structure& structure : area.structures) {
                for (const PlanEntry& entry : structure.plan) {
                    const PlanStatus status = structure.statusOf(entry.templateId);
                    // Only tests not started or in progress are listed as open. Every other status
                    // is skipped.
                    if (status != PlanStatus::notStarted && status != PlanStatus::inProgress)
                        continue;
                    ProjectRow& row =
                        add("openTest", "open:" + structure.id + "/" + entry.templateId);
                    row.targetId = structure.id;
                    row.status = int(status);
                    row.title = area.name + " / " + structureLabel(structure) + ": " +
                                names_(entry.templateId);
                }
            }
        }
        rows_.back().cardBottom = true;
    }

    void addFinish() {
        ProjectRow& finish = add("finish", "finish");
        finish.cardTop = finish.cardBottom = true;
        finish.title = QStringLiteral("Finish");
        finish.subtitle = QStringLiteral("Summary, zip for AI, or a report made here");
        finish.buttonText = QStringLiteral("Summary and export");
    }

    const Project& project_;
    TemplateNames names_;
    bool editable_;
    std::vector<ProjectRow> rows_;
    // The plan counts of the areas added so far, for the progress section.
    PlanCounts jobCounts_;
};

}  // namespace

std::vector<ProjectRow> projectRows(const Project& project, const AppState& state) {
    return RowsBuilder(project, state).build();
}

QString placedText(const Project& project, const SitePlan& plan) {
    int placed = 0;
    for (const SitePin& pin : plan.pins)
        if (pin.drawable() && project.structureById(pin.structureId)) ++placed;
    return QString::number(placed) + " of " + QString::number(project.structures().size()) +
           " structures placed";
}

QString structureSubtitle(const Structure& structure) {
    QStringList parts;
    if (!structure.type.isEmpty()) parts.append(structure.type);
    if (!structure.location.isEmpty()) parts.append(structure.location);
    // The photo count is always present, so a bare structure reads "0 photos".
    parts.append(QString::number(structure.photos.size()) + " photos");
    return parts.join(QStringLiteral(" · "));
}

QString structureFlagText(const Structure& structure, const AppState& state) {
    const int flags = structureFlagCount(
        structure, [&state](const TestRecord& record) { return state.templateFor(record); });
    // A structure with no flags gets an empty text.
    return flags > 0 ? flagTagText(flags) : QString();
}

QString progressSubtitle(const PlanCounts& counts) {
    // Nothing planned reads "0 tests still to do". A plan of 5 with none remaining reads as fully
    // resolved.
    if (counts.remaining() > 0 || counts.total() == 0)
        return QString::number(counts.remaining()) + " tests still to do";
    return QStringLiteral("Every planned test is resolved");
}

}  // namespace kestrova
