/*
 * Controller behind the structure page. It copies the structure's fields, exposure, plan counts,
 * site-plan placement, test rows and general photos into properties, refreshed in refreshJob. It
 * turns the page's calls into edits that are saved at once. Longer interactions run as coroutines
 * through run: leaving a test with a reason, adding a test, deleting, placing on a site plan, and
 * picking or viewing photos. Each checks present() and editable() again after its waits, because
 * the structure may be removed or the job locked meanwhile. Photos arrive through one PhotoIntake,
 * which the delete flow and canLeave wait on.
 */
#include "screens/structure_screen/structure_screen.h"

#include "main/app_scope.h"
#include "main/photo_viewer.h"
#include "models/futures.h"
#include "screens/screens.h"
#include "screens/structure_screen/structure_fields.h"
#include "widgets/photo_files.h"
#include "widgets/pickers.h"
#include "widgets/set_if_changed.h"
#include "widgets/structure_label.h"

namespace kestrova {
namespace {

// "On plan: A" or "On plans: A, B" for the plans the structure is drawn on.
QString placedOnText(const Project& project, const QString& structureId) {
    QStringList names;
    // Only plans with a drawable pin for this structure are named, in the order of
    // project.sitePlans.
    for (const SitePlan& plan : project.sitePlans)
        if (const SitePin* pin = plan.pinOf(structureId); pin && pin->drawable())
            names.append(plan.name);
    if (names.isEmpty()) return {};
    return (names.size() == 1 ? "On plan: " : "On plans: ") + names.join(QStringLiteral(", "));
}

template <typename T, typename Signal>
void update(StructureScreen* screen, T& field, T value, Signal changed) {
    // The signal is emitted only when setIfChanged returns true, so a refresh that finds nothing
    // new leaves the page's bindings untouched.
    if (setIfChanged(field, std::move(value))) emit(screen->*changed)();
}

}  // namespace

StructureScreen::StructureScreen(AppScope& scope, Project& project, Structure& structure,
                                 QObject* parent)
    : JobScreen(scope, project, parent),
      structure_(structure),
      intake_(
          *this,
          [this](const QByteArray& bytes, const QString&) {
              // Each incoming photo is stored as a new photo of this structure; the Photo* result
              // is dropped, so the intake gets a future that only marks completion.
              return state().addPhoto(this->project(), structure_, bytes).then([](Photo*) {});
          },
          [this] { return present() && editable(); }) {
    connect(&intake_, &PhotoIntake::busyChanged, this, &StructureScreen::addingPhotosChanged);
}

bool StructureScreen::present() const {
    // Present only while this screen has not deleted the structure and the project still finds it
    // in an area.
    return !deleted_ && project().areaOf(&structure_) != nullptr;
}

void StructureScreen::refreshJob() {
    if (!present()) {
        // Taken out of the job: nothing of it is read again.
        close();
        return;
    }
    update(this, title_, structureLabel(structure_), &StructureScreen::titleChanged);
    update(this, areaName_, project().areaOf(&structure_)->name, &StructureScreen::areaNameChanged);
    update(this, fieldTexts_,
           QStringList{structure_.name, structure_.type, structure_.location, structure_.notes},
           &StructureScreen::fieldsChanged);

    const QString& exposure = structure_.exposure;
    // exposureChanged is emitted here because the entry list grows, even when the index below
    // turns out unchanged.
    if (!isOfferedExposure(exposure) && !otherExposures_.contains(exposure)) {
        otherExposures_.append(exposure);
        emit exposureChanged();
    }
    // Must come after the append above, because the index of a value outside the classes depends
    // on its place in otherExposures_.
    update(this, exposureIndex_, exposureIndexOf(otherExposures_, exposure),
           &StructureScreen::exposureChanged);
    update(this, counts_, PlanCountsValue(countsFor({&structure_})),
           &StructureScreen::countsChanged);
    update(this, placedOn_, placedOnText(project(), structure_.id),
           &StructureScreen::placedOnChanged);

    // editable() decides whether each row gets its menu and its add-entry button.
    tests_.show(structurePlanRows(state(), structure_, editable()));
    photos_.show(generalPhotoItems(structure_));
}

QStringList StructureScreen::exposureEntries() const {
    return kestrova::exposureEntries(otherExposures_);
}

void StructureScreen::save() {
    // The save is started and not awaited here, so each field setter returns at once.
    AppState::unawaited(state().saveStructure(project(), structure_));
}

void StructureScreen::setName(const QString& text) {
    if (!present() || !editable()) return;
    structure_.name = text;
    save();
}

void StructureScreen::setType(const QString& text) {
    if (!present() || !editable()) return;
    structure_.type = text;
    save();
}

void StructureScreen::setLocation(const QString& text) {
    if (!present() || !editable()) return;
    structure_.location = text;
    save();
}

void StructureScreen::setNotes(const QString& text) {
    if (!present() || !editable()) return;
    structure_.notes = text;
    save();
}

void StructureScreen::setExposure(int index) {
    if (!present() || !editable()) return;
    const QString value = exposureValueAt(otherExposures_, index);
    // Choosing the entry already stored saves nothing; "Not set" or an index out of range stores
    // the empty value.
    if (value == structure_.exposure) return;
    structure_.exposure = value;
    save();
}

QStringList StructureScreen::typeSuggestions(const QString& typed) const {
    return kestrova::typeSuggestions(typed);
}

// --- Tests ---

void StructureScreen::start(const TestTemplate& tmpl) {
    if (!present()) return;
    const std::vector<TestRecord*> records = structure_.recordsFor(tmpl.id);
    // Opening an existing record needs no edit rights; only making a new record is refused when
    // the job cannot be edited.
    if (!records.empty() && !tmpl.repeatable) {
        open(*records.front());
        return;
    }
    if (!editable()) return;
    open(state().newRecord(project(), structure_, tmpl));
}

void StructureScreen::open(TestRecord& record) {
    ScreenController::open(screens::record(*scope(), project(), structure_, record));
}

void StructureScreen::tapRow(const QString& key) {
    if (!present()) return;
    const PlanEntry* entry = planEntryOfRow(structure_, key);
    const TestTemplate* tmpl = entry ? state().templates().value(entry->templateId) : nullptr;
    if (!tmpl) return;
    switch (rowTap(structure_, *tmpl, editable())) {
        case RowTap::open:
            // rowTap returns open only when there is exactly one record, so front() exists.
            open(*structure_.recordsFor(tmpl->id).front());
            break;
        case RowTap::start:
            start(*tmpl);
            break;
        case RowTap::nothing:
            break;
    }
}

void StructureScreen::openEntry(const QString& recordId) {
    if (!present()) return;
    // An id that matches no record opens nothing.
    for (TestRecord& record : structure_.records)
        if (record.id == recordId) return open(record);
}

void StructureScreen::addEntry(const QString& key) {
    if (!present() || !editable()) return;
    const PlanEntry* entry = planEntryOfRow(structure_, key);
    if (const TestTemplate* tmpl = entry ? state().templates().value(entry->templateId) : nullptr)
        start(*tmpl);
}

void StructureScreen::chooseFromMenu(const QString& key, int index) {
    if (!present() || !editable()) return;
    const auto& rows = tests_.rows();
    // The row comes from the rows last shown, so index refers to the menu the user saw.
    const auto row = std::find_if(rows.begin(), rows.end(),
                                  [&key](const StructurePlanRow& r) { return r.key == key; });
    PlanEntry* entry = planEntryOfRow(structure_, key);
    // A row that has gone, a plan entry that has gone or an index outside the row's actions does
    // nothing.
    if (row == rows.end() || !entry || index < 0 || index >= int(row->actions.size())) return;
    const QString templateId = entry->templateId;
    // Every action goes by the template id, not by which occurrence of the test the row stands
    // for.
    switch (row->actions[size_t(index)]) {
        case RowAction::leave:
            run(leaveFlow(templateId, row->name), QStringLiteral("Could not save: "));
            return;
        case RowAction::skip:
            AppState::unawaited(
                state().decide(project(), structure_, templateId, PlanDecision::skipped));
            return;
        case RowAction::backToTodo:
            AppState::unawaited(
                state().decide(project(), structure_, templateId, PlanDecision::todo));
            return;
        case RowAction::remove:
            AppState::unawaited(state().planOn(project(), structure_, templateId, false));
            return;
    }
}

void StructureScreen::leave(const QString& templateId, const QString& testName) {
    run(leaveFlow(templateId, testName), QStringLiteral("Could not save: "));
}

Action StructureScreen::leaveFlow(QString templateId, QString testName) {
    const PlanEntry* entry = structure_.entryFor(templateId);
    // The dialog's texts are made before the wait: temporaries inside a co_await expression are
    // not reliably kept alive by every compiler.
    const QString initial = entry ? entry->reason : QString();
    const QString title = testName + " not done";
    const QString label = QStringLiteral("Reason (e.g. no access, scanner not on site)");
    const std::optional<QString> answer = co_await dialogs().askText(initial, title, label);
    const QString reason = answer.value_or(QString()).trimmed();
    // A cancelled dialog or a blank reason changes nothing. The checks are made again because the
    // structure or the job's lock may have changed while the dialog was open.
    if (reason.isEmpty() || !present() || !editable()) co_return;
    co_await state().decide(project(), structure_, templateId, PlanDecision::leftWithReason,
                            reason);
}

void StructureScreen::addTest() {
    if (!present() || !editable()) return;
    run(addTestFlow(), QStringLiteral("Could not save: "));
}

Action StructureScreen::addTestFlow() {
    std::vector<QString> offered;
    std::vector<SheetRow> rows{{QStringLiteral("construction"), QStringLiteral("Build a new test"),
                                QStringLiteral("Headers, Y/N/N/A rows, options, tables, numbers, "
                                               "photos"),
                                true}};
    for (const TestTemplate* tmpl : state().templateList()) {
        // Tests already on the plan are not offered. offered follows the rows after the first, so
        // sheet row n maps to offered[n - 1].
        if (structure_.entryFor(tmpl->id)) continue;
        offered.push_back(tmpl->id);
        rows.push_back({QStringLiteral("flask_outline"), tmpl->name, tmpl->description});
    }
    const QString title = QStringLiteral("Add test");
    const std::optional<int> chosen = co_await dialogs().chooseFromSheet(title, rows);
    if (!chosen) co_return;
    QString templateId;
    // Row 0 opens the template builder; closing it without a template ends the flow.
    if (*chosen == 0) {
        auto builder = screens::templateBuilder(*scope(), nullptr);
        const std::optional<const TestTemplate*> built =
            co_await openFor<const TestTemplate*>(std::move(builder));
        if (!built || !*built) co_return;
        templateId = (*built)->id;
    } else {
        templateId = offered[size_t(*chosen - 1)];
    }
    // Checked again after the waits, since the structure may be gone or the job locked by now.
    if (!present() || !editable()) co_return;
    co_await state().planOn(project(), structure_, templateId, true);
}

void StructureScreen::deleteStructure() {
    if (!present() || !editable()) return;
    run(deleteFlow(), QStringLiteral("Could not delete: "));
}

Action StructureScreen::deleteFlow() {
    const QString title = "Delete " + structureLabel(structure_) + "?";
    const QString message = QStringLiteral("This removes its tests and photos.");
    const QString button = QStringLiteral("Delete");
    const bool sure = co_await dialogs().confirm(title, message, button);
    if (!sure || !present()) co_return;
    // Photos on their way in would land in a structure that is gone.
    co_await intake_.stored();
    if (!present()) co_return;
    // Holding the removed structure in deleted_ makes present() false from here on, so later calls
    // on this screen do nothing.
    deleted_ = co_await state().deleteStructure(project(), structure_);
    close();
}

// --- Site plans ---

void StructureScreen::placeOnPlan() {
    if (!present() || !editable()) return;
    run(placeOnPlanFlow(), QStringLiteral("Could not open the site plan: "));
}

Action StructureScreen::placeOnPlanFlow() {
    const OwnedList<SitePlan>& plans = project().sitePlans;
    if (plans.empty()) {
        showMessage(QStringLiteral("Add a site plan on the project screen first."));
        co_return;
    }
    // A single plan is used without asking; with several, ids follows rows, so the chosen index
    // picks the matching id.
    QString planId = plans[0].id;
    if (plans.size() > 1) {
        std::vector<QString> ids;
        std::vector<SheetRow> rows;
        for (const SitePlan& plan : plans) {
            ids.push_back(plan.id);
            const SitePin* pin = plan.pinOf(structure_.id);
            rows.push_back({QStringLiteral("image"), plan.name,
                            pin && pin->drawable() ? QStringLiteral("Placed here") : QString()});
        }
        const QString title = "Place " + structureLabel(structure_) + " on";
        const std::optional<int> chosen = co_await dialogs().chooseFromSheet(title, rows);
        if (!chosen) co_return;
        // The chosen row's id is taken before the plan is looked up again below.
        planId = ids[static_cast<std::size_t>(*chosen)];
    }
    // The plan is found again by id after the wait, since the plan list may have changed while the
    // sheet was open.
    SitePlan* plan = project().sitePlanById(planId);
    if (!plan || !present() || !editable()) co_return;
    ScreenController::open(screens::sitePlan(*scope(), project(), *plan, structure_.id));
}

// --- General photos ---

void StructureScreen::pickPhoto() {
    if (!present() || !editable()) return;
    run(pickPhotoFlow(), QStringLiteral("Could not add the photo: "));
}

Action StructureScreen::pickPhotoFlow() {
    const QString title = "Photo of " + structureLabel(structure_);
    const std::optional<QByteArray> bytes =
        co_await kestrova::pickPhoto(this, dialogs(), scope()->images(), title);
    // A cancelled picker gives no bytes and adds nothing; picked bytes go through the intake like
    // dropped or pasted files.
    if (bytes) intake_.addPicked(*bytes);
}

void StructureScreen::openPhoto(const QString& key) {
    if (!present()) return;
    // A key that no longer matches a general photo opens nothing.
    if (Photo* photo = generalPhotoByKey(structure_, key))
        run(viewPhotoFlow(photo), QStringLiteral("Could not save: "));
}

Action StructureScreen::viewPhotoFlow(Photo* photo) {
    // editable() is read once, when the viewer opens.
    co_await kestrova::openPhoto(*scope(), project(), structure_, *photo, editable());
}

void StructureScreen::dropPhotos(const QList<QUrl>& urls) {
    addPhotoFiles(localFilesOf(urls));
}

void StructureScreen::addPhotoFiles(const QStringList& paths) {
    intake_.addFiles(paths);
}

void StructureScreen::pastePhotos() {
    intake_.paste();
}

QFuture<bool> StructureScreen::canLeave() {
    // Leaving waits for photos still being stored and then always allows it.
    return intake_.stored().then([] { return true; });
}

// --- The factory ---

namespace screens {

std::unique_ptr<ScreenController> structure(AppScope& scope, Project& project,
                                            Structure& structure) {
    // The screen is made with no parent; the returned pointer owns it.
    return std::make_unique<StructureScreen>(scope, project, structure);
}

}  // namespace screens
}  // namespace kestrova
