/*
 * Controls one site plan and the list of the job's structures beside it. The screen keeps only the
 * plan's id and looks the plan up on each use, closing itself once the plan or the job is gone.
 * Arrow-key moves collect in moving_ and show at once through showPins; a single-shot timer stores
 * them after kStoreDelayMs with no further move, and storeMoves also runs on destruction.
 * selected_ is the structure waiting for a click on the plan, and focusPin_ is the pin that takes
 * the keyboard.
 */
#include "screens/site_plan_screen/site_plan_screen.h"

#include <algorithm>

#include "main/app_scope.h"
#include "screens/screens.h"
#include "widgets/set_if_changed.h"

namespace kestrova {

namespace screens {

std::unique_ptr<ScreenController> sitePlan(AppScope& scope, Project& project, SitePlan& plan,
                                           const QString& placeStructureId) {
    return std::make_unique<SitePlanScreen>(scope, project, plan, placeStructureId);
}

}  // namespace screens

SitePlanScreen::SitePlanScreen(AppScope& scope, Project& project, SitePlan& plan,
                               const QString& placeStructureId, QObject* parent)
    : JobScreen(scope, project, parent), planId_(plan.id) {
    // A structure already drawn on this plan gets the keyboard; a known structure without a pin is
    // chosen for placing; an empty or unknown id sets neither.
    const SitePin* pin = plan.pinOf(placeStructureId);
    if (pin && pin->drawable())
        focusPin_ = placeStructureId;
    else if (project.structureById(placeStructureId))
        selected_ = placeStructureId;
    // Each nudge restarts the single-shot timer, so storing waits until the moves pause.
    storeTimer_.setSingleShot(true);
    storeTimer_.setInterval(kStoreDelayMs);
    connect(&storeTimer_, &QTimer::timeout, this, &SitePlanScreen::storeMoves);
}

SitePlanScreen::~SitePlanScreen() {
    // Moves still held are stored so that the last nudges are not lost when the screen goes.
    storeMoves();
}

QObject* SitePlanScreen::photos() const {
    return &state();
}

SitePlan* SitePlanScreen::plan() const {
    // Null once the job is gone or the plan has been deleted.
    return jobGone() ? nullptr : project().sitePlanById(planId_);
}

void SitePlanScreen::refreshJob() {
    SitePlan* shown = plan();
    if (!shown) {
        close();
        return;
    }
    bool changed = setIfChanged(title_, shown->name);
    // setIfChanged comes before the ||, so fileId_ is updated even when the title already changed.
    changed = setIfChanged(fileId_, shown->fileId) || changed;
    if (changed) emit planChanged();
    // A chosen structure that has been deleted stops being chosen.
    if (!selected_.isEmpty() && !project().structureById(selected_)) setSelected({});
    showPins();
    structures_.show(planStructureRows(project(), *shown, selected_));
}

void SitePlanScreen::showPins() {
    const SitePlan* shown = plan();
    if (!shown) return;
    const AppState& appState = state();
    pins_.show(sitePinRows(
        placedPins(project(), *shown,
                   [&appState](const TestRecord& record) { return appState.templateFor(record); }),
        moving_));
}

void SitePlanScreen::setSelected(const QString& structureId) {
    // An unchanged choice neither emits nor rebuilds the list.
    if (!setIfChanged(selected_, structureId)) return;
    emit selectedChanged();
    if (const SitePlan* shown = plan())
        structures_.show(planStructureRows(project(), *shown, selected_));
}

void SitePlanScreen::setFocusPin(const QString& structureId) {
    if (setIfChanged(focusPin_, structureId)) emit focusPinChanged();
}

void SitePlanScreen::openStructure(const QString& structureId) {
    if (jobGone()) return;
    if (Structure* structure = project().structureById(structureId))
        open(screens::structure(*scope(), project(), *structure));
}

void SitePlanScreen::select(const QString& structureId) {
    if (!editable()) return;
    // Choosing the structure already chosen clears the choice.
    setSelected(structureId == selected_ ? QString() : structureId);
}

void SitePlanScreen::place(const QString& structureId, double x, double y) {
    SitePlan* shown = plan();
    if (!shown || !editable() || !project().structureById(structureId)) return;
    // A held key move is dropped so that storeMoves does not store it over this placement.
    moving_.remove(structureId);
    if (structureId == selected_) setSelected({});
    setFocusPin(structureId);
    // Positions are kept within the picture: x = 1.2 is stored as 1.0.
    AppState::unawaited(state().placePin(project(), *shown, structureId, std::clamp(x, 0.0, 1.0),
                                         std::clamp(y, 0.0, 1.0)));
}

bool SitePlanScreen::placeSelected(double x, double y) {
    if (selected_.isEmpty() || !editable()) return false;
    place(selected_, x, y);
    return true;
}

void SitePlanScreen::nudgePin(const QString& structureId, double dx, double dy) {
    const SitePlan* shown = plan();
    if (!shown || !editable()) return;
    QPointF at;
    // A pin already being moved starts from its held position, so nudges add up: 0.5 nudged twice
    // by 0.01 becomes 0.52 before anything is stored.
    if (auto held = moving_.constFind(structureId); held != moving_.constEnd()) {
        at = *held;
    } else {
        const SitePin* pin = shown->pinOf(structureId);
        // A pin without a drawable position cannot be nudged.
        if (!pin || !pin->drawable()) return;
        at = QPointF(*pin->x, *pin->y);
    }
    moving_.insert(structureId,
                   QPointF(std::clamp(at.x() + dx, 0.0, 1.0), std::clamp(at.y() + dy, 0.0, 1.0)));
    showPins();
    storeTimer_.start();
}

void SitePlanScreen::storeMoves() {
    storeTimer_.stop();
    if (moving_.isEmpty()) return;
    // moving_ is emptied before the stores begin; if the plan is gone or the job cannot be edited,
    // the held moves are dropped.
    const QHash<QString, QPointF> moves = std::exchange(moving_, {});
    SitePlan* shown = plan();
    if (!shown || !editable()) return;
    for (auto move = moves.constBegin(); move != moves.constEnd(); ++move)
        AppState::unawaited(state().placePin(project(), *shown, move.key(), move->x(), move->y()));
}

void SitePlanScreen::removePin(const QString& structureId) {
    SitePlan* shown = plan();
    if (!shown || !editable() || !shown->pinOf(structureId)) return;
    moving_.remove(structureId);
    // Removing the pin that had the keyboard clears focusPin.
    if (focusPin_ == structureId) setFocusPin({});
    AppState::unawaited(state().removePin(project(), *shown, structureId));
    showMessage(QStringLiteral("Pin removed."));
}

int SitePlanScreen::rowOf(const QString& structureId) const {
    const auto& rows = structures_.rows();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (!rows[i].heading && rows[i].structureId == structureId) return static_cast<int>(i);
    return -1;
}

}  // namespace kestrova
