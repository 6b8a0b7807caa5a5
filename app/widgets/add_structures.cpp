/*
 * Backs the "Add structures" dialog by holding the fields' text as typed and working everything
 * else out from it on demand. Each setter stores a value and emits changed only when it differs,
 * so QML rereads names, preview and canAdd after real edits only. names() turns the fields into a
 * list, and preview() and canAdd() both read from it. askForStructures hands a fresh model to the
 * dialog and reads that same model once the dialog answers.
 */
#include "widgets/add_structures.h"

#include <QPointer>
#include <memory>

#include "platform/dialogs.h"
#include "widgets/set_if_changed.h"
#include "widgets/structure_types.h"

namespace kestrova {
namespace {

// A whole number of at most nine digits, as typed in "From" or "To".
std::optional<int> wholeNumber(const QString& text) {
    // Trimming first means " 12 " is accepted; an empty field or one with more than nine digits
    // gives none, so toInt() stays below 999,999,999 and cannot overflow an int.
    const QString digits = text.trimmed();
    if (digits.isEmpty() || digits.size() > 9) return std::nullopt;
    // Only ASCII digits pass, so "-3", "+3" and "3.0" all give none.
    for (const QChar c : digits)
        if (c < '0' || c > '9') return std::nullopt;
    return digits.toInt();
}

}  // namespace

// startNumber 7 fills the fields with the name "P7" and a run from "7" to "12", which is six
// names.
AddStructuresModel::AddStructuresModel(int startNumber, QObject* parent)
    : QObject(parent),
      name_("P" + QString::number(startNumber)),
      prefix_("P"),
      from_(QString::number(startNumber)),
      to_(QString::number(startNumber + 5)) {}

void AddStructuresModel::setRunMode(bool runMode) {
    if (setIfChanged(runMode_, runMode)) emit changed();
}
void AddStructuresModel::setName(const QString& name) {
    if (setIfChanged(name_, name)) emit changed();
}
void AddStructuresModel::setPrefix(const QString& prefix) {
    if (setIfChanged(prefix_, prefix)) emit changed();
}
void AddStructuresModel::setFrom(const QString& from) {
    if (setIfChanged(from_, from)) emit changed();
}
void AddStructuresModel::setTo(const QString& to) {
    if (setIfChanged(to_, to)) emit changed();
}
void AddStructuresModel::setTypeIndex(int index) {
    // An index outside the type list is dropped without a signal, so typeIndex_ always points into
    // the list.
    if (index >= 0 && index < types().size() && setIfChanged(typeIndex_, index)) emit changed();
}

QStringList AddStructuresModel::types() const {
    return structureTypes();
}

QString AddStructuresModel::type() const {
    return types().value(typeIndex_);
}

QStringList AddStructuresModel::names() const {
    // A single name always gives one entry, even an empty one; canAdd() is what rejects that case.
    if (!runMode_) return {name_.trimmed()};
    const std::optional<int> first = wholeNumber(from_);
    const std::optional<int> last = wholeNumber(to_);
    // The run has last - first + 1 names, so a difference of 199 or less caps it at kMaxRun: 1 to
    // 200 gives 200 names, while 1 to 201 or 5 to 3 gives none.
    if (!first || !last || *last < *first || *last - *first >= kMaxRun) return {};
    const QString prefix = prefix_.trimmed();
    QStringList run;
    for (int n = *first; n <= *last; ++n) run.append(prefix + QString::number(n));
    return run;
}

QString AddStructuresModel::preview() const {
    const QStringList run = names();
    if (run.isEmpty()) return QStringLiteral("Check the numbers.");
    // Six names from "P7" show as "Adds 6: P7, P8, P9, P10 ... P12"; with four or fewer, all are
    // listed and no ellipsis is added.
    QString text = "Adds " + QString::number(run.size()) + ": " + run.mid(0, 4).join(", ");
    if (run.size() > 4) text += " ... " + run.last();
    return text;
}

bool AddStructuresModel::canAdd() const {
    const QStringList run = names();
    return !run.isEmpty() && !run.first().isEmpty();
}

QFuture<std::optional<NewStructures>> askForStructures(Dialogs& dialogs, int startNumber) {
    auto model = std::make_unique<AddStructuresModel>(startNumber);
    // The model lives as long as the dialog, which gives its answer before it goes.
    QPointer<AddStructuresModel> fields = model.get();
    return dialogs
        .request(
            {kAddStructuresDialog, {{"title", QStringLiteral("Add structures")}}, std::move(model)})
        .then([fields](const QVariant& answer) -> std::optional<NewStructures> {
            // The QPointer is null if the model has already gone, and canAdd() is checked again so
            // that a run the fields cannot make is never returned.
            if (dismissed(answer) || !answer.toBool() || !fields || !fields->canAdd())
                return std::nullopt;
            return NewStructures{fields->names(), fields->type()};
        });
}

}  // namespace kestrova
