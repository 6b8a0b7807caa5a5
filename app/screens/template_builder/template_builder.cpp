/*
 * Backs the screen that builds a new test template or changes a stored one. Edits go to the
 * builder's own copy of the fields and blocks, never to the stored template. Each setter and block
 * edit goes through changed(), which sets dirty and marks the screen stale; refresh() then
 * rebuilds the block rows and the preview form. Saving assembles a TestTemplate, stores it through
 * the app state and closes the screen with the stored pointer. Block editing, adding and saving
 * run as coroutine flows through run().
 */
#include "screens/template_builder/template_builder.h"

#include <algorithm>

#include "app_state/app_state.h"
#include "models/futures.h"
#include "models/ids.h"
#include "platform/dialogs.h"
#include "screens/screens.h"
#include "widgets/block_kinds.h"

namespace kestrova {

TemplateBuilder::TemplateBuilder(AppScope& scope, const TestTemplate* tmpl, QObject* parent)
    : ScreenController(scope, parent),
      // No photo actions: photo blocks show their label and help only.
      previewForm_(previewRecord_, RecordForm::Hooks{[this] { previewAnswered(); }}) {
    if (tmpl) {
        original_ = *tmpl;
        name_ = tmpl->name;
        description_ = tmpl->description;
        instanceLabel_ = tmpl->instanceLabel;
        repeatable_ = tmpl->repeatable;
        blocks_ = tmpl->blocks;
    }
    // The preview record points at the "preview" template id that previewTemplate() builds,
    // version 1.
    previewRecord_.templateId = QStringLiteral("preview");
    previewRecord_.templateVersion = 1;
}

QString TemplateBuilder::title() const {
    // The title is the stored name, so it does not follow what is typed into the name field.
    return original_ ? original_->name : QStringLiteral("Build a test");
}

QString TemplateBuilder::versionNote() const {
    if (!original_) return {};
    // Example: editing version 2 gives "Saving makes version 3. Tests already filled in keep
    // version 2."
    return QStringLiteral("Saving makes version %1. Tests already filled in keep version %2.")
        .arg(original_->version + 1)
        .arg(original_->version);
}

void TemplateBuilder::setName(const QString& text) {
    // An unchanged value returns early, so setting the same text neither emits nor makes the
    // builder dirty.
    if (text == name_) return;
    name_ = text;
    emit textsChanged();
    changed();
}

void TemplateBuilder::setDescription(const QString& text) {
    if (text == description_) return;
    description_ = text;
    emit textsChanged();
    changed();
}

void TemplateBuilder::setInstanceLabel(const QString& text) {
    if (text == instanceLabel_) return;
    instanceLabel_ = text;
    emit textsChanged();
    changed();
}

void TemplateBuilder::setRepeatable(bool on) {
    if (on == repeatable_) return;
    repeatable_ = on;
    emit repeatableChanged();
    changed();
}

void TemplateBuilder::changed() {
    // dirtyChanged is emitted only on the first change; nothing here sets dirty_ back to false.
    if (!dirty_) {
        dirty_ = true;
        emit dirtyChanged();
    }
    markStale();
}

void TemplateBuilder::editBlock(int index) {
    // An out-of-range index is ignored. The id is taken now so the flow can check, after the
    // editor closes, that the slot still holds the same block.
    if (index < 0 || index >= static_cast<int>(blocks_.size())) return;
    run(editBlockFlow(index, blocks_[static_cast<size_t>(index)].id));
}

Action TemplateBuilder::editBlockFlow(int index, QString blockId) {
    // The block is passed by value into the call before the await, so no reference into blocks_ is
    // held while the editor is open.
    const auto edited = co_await openFor<Block>(
        screens::blockEditor(*scope(), blocks_[static_cast<size_t>(index)]));
    // A cancelled editor leaves the block and the dirty flag unchanged.
    if (!edited) co_return;
    // The list cannot change while the editor is on top; the id makes sure.
    if (index >= static_cast<int>(blocks_.size()) ||
        blocks_[static_cast<size_t>(index)].id != blockId)
        co_return;
    blocks_[static_cast<size_t>(index)] = *edited;
    changed();
}

void TemplateBuilder::removeBlock(int index) {
    if (index < 0 || index >= static_cast<int>(blocks_.size())) return;
    blocks_.erase(blocks_.begin() + index);
    changed();
}

void TemplateBuilder::moveBlock(int from, int to) {
    // changed() is called only when moveToGap reports that something moved.
    if (moveToGap(blocks_, from, to)) changed();
}

void TemplateBuilder::moveUp(int index) {
    moveBlock(index, index - 1);
}

void TemplateBuilder::moveDown(int index) {
    // The gap is counted before the block is taken out, so one place down is index + 2. With
    // A,B,C, moveDown(0) uses gap 2 and gives B,A,C, while moveUp(1) uses gap 0 and gives B,A,C
    // too.
    moveBlock(index, index + 2);
}

void TemplateBuilder::addBlock() {
    run(addBlockFlow());
}

Action TemplateBuilder::addBlockFlow() {
    std::vector<SheetRow> kinds;
    // The rows follow the order of blockKinds(), so the chosen row index picks the same entry of
    // blockKinds() below.
    for (const BlockKindInfo& kind : blockKinds())
        kinds.push_back({kind.icon, kind.title, kind.example});
    const auto chosen =
        co_await dialogs().chooseFromSheet(QStringLiteral("Add to the form"), kinds);
    // If the screen is no longer shown once the sheet closes, no editor is opened for it.
    if (!chosen || !shown()) co_return;
    const Block fresh(blockKinds()[static_cast<size_t>(*chosen)].kind);
    const auto edited = co_await openFor<Block>(screens::blockEditor(*scope(), fresh));
    if (!edited) co_return;
    blocks_.push_back(*edited);
    changed();
}

std::optional<TestTemplate> TemplateBuilder::assemble(bool asCopy) {
    const QString name = name_.trimmed();
    // A template needs at least one block that can be filled in; headers and instructions alone do
    // not count.
    const bool fillable = std::any_of(blocks_.begin(), blocks_.end(), [](const Block& b) {
        return b.kind != BlockKind::header && b.kind != BlockKind::instruction;
    });
    if (name.isEmpty() || !fillable) return std::nullopt;

    const bool fresh = asCopy || !original_;
    TestTemplate tmpl;
    // The fresh id is made once and reused, so a save retried after a failure stores the same
    // template.
    if (fresh && freshId_.isEmpty()) freshId_ = QStringLiteral("custom_") + shortId();
    tmpl.id = fresh ? freshId_ : original_->id;
    tmpl.name = name;
    // A copy that keeps the original name gets " (copy)", for example "Daily check (copy)".
    if (asCopy && original_ && name == original_->name) tmpl.name += QStringLiteral(" (copy)");
    // A new template or copy starts at version 1; an edit passes the original version on to
    // saveTemplate.
    tmpl.version = fresh ? 1 : original_->version;
    tmpl.description = description_.trimmed();
    tmpl.repeatable = repeatable_;
    tmpl.instanceLabel = instanceLabel_.trimmed();
    tmpl.blocks = blocks_;
    // Only an edit of a built-in template stays built-in; a copy never is.
    tmpl.builtIn = !fresh && original_->builtIn;
    tmpl.archived = false;
    return tmpl;
}

void TemplateBuilder::save(bool asCopy) {
    // One save at a time: a second press while the first is written would store twice.
    if (saving_) return;
    run(saveFlow(asCopy), QStringLiteral("Could not save the test: "));
}

Action TemplateBuilder::saveFlow(bool asCopy) {
    // An invalid template returns before saving_ is set, so the next press can try again.
    const std::optional<TestTemplate> tmpl = assemble(asCopy);
    if (!tmpl) {
        showMessage(QStringLiteral("Give the test a name and at least one item to fill in."));
        co_return;
    }
    const TestTemplate* stored = nullptr;
    {
        saving_ = true;
        const Busy busy(*this, [this] { saving_ = false; });
        stored = co_await state().saveTemplate(*tmpl);
    }
    // The screen closes with the stored template only if it is still shown when the save
    // completes.
    if (shown()) close(QVariant::fromValue<const TestTemplate*>(stored));
}

void TemplateBuilder::previewAnswered() {
    // An answer redraws the same previewShown_; only refresh() builds it again from the blocks.
    previewForm_.show(previewShown_, QString(), true);
    emit previewChanged();
}

TestTemplate TemplateBuilder::previewTemplate() const {
    TestTemplate tmpl;
    tmpl.id = QStringLiteral("preview");
    tmpl.name = name_;
    tmpl.version = 1;
    tmpl.description = description_;
    tmpl.blocks = blocks_;
    return tmpl;
}

QFuture<bool> TemplateBuilder::canLeave() {
    // With no changes, leaving is allowed at once without a dialog.
    if (!dirty_) return readyFuture(true);
    return dialogs().confirm(QStringLiteral("Discard changes?"),
                             QStringLiteral("Your changes to this test are not saved."),
                             QStringLiteral("Discard"));
}

bool TemplateBuilder::concerns(const StateChange&) const {
    // The builder works on its own copy; nothing stored changes what it shows.
    return false;
}

void TemplateBuilder::refresh() {
    rows_.show(blockRows(blocks_));
    previewShown_ = previewTemplate();
    previewForm_.show(previewShown_, QString(), true);
    emit previewChanged();
}

namespace screens {

std::unique_ptr<ScreenController> templateBuilder(AppScope& scope, const TestTemplate* tmpl) {
    return std::make_unique<TemplateBuilder>(scope, tmpl);
}

}  // namespace screens
}  // namespace kestrova
