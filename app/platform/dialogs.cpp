/*
 * Builds typed dialogs on top of the one virtual request. Each packs its arguments into the
 * properties of a DialogRequest for its QML file, with no view model, and turns the QVariant
 * answer into a typed result in a continuation.
 */
#include "platform/dialogs.h"

#include <QVariantList>

namespace kestrova {

bool dismissed(const QVariant& answer) {
    // Covers both an invalid variant and one holding nullptr.
    return !answer.isValid() || answer.metaType().id() == QMetaType::Nullptr;
}

QFuture<std::optional<QString>> Dialogs::askText(const QString& initial, const QString& title,
                                                 const QString& label) {
    return request({kAskText, {{"initial", initial}, {"title", title}, {"label", label}}, nullptr})
        .then([](const QVariant& answer) -> std::optional<QString> {
            if (dismissed(answer)) return std::nullopt;
            return answer.toString();
        });
}

QFuture<bool> Dialogs::confirm(const QString& title, const QString& message, const QString& ok) {
    return request({kConfirm, {{"title", title}, {"message", message}, {"ok", ok}}, nullptr})
        .then([](const QVariant& answer) { return !dismissed(answer) && answer.toBool(); });
}

QFuture<std::optional<int>> Dialogs::chooseFromSheet(const QString& title,
                                                     const std::vector<SheetRow>& rows) {
    QVariantList maps;
    for (const SheetRow& row : rows)
        maps.append(QVariantMap{{"icon", row.icon},
                                {"title", row.title},
                                {"subtitle", row.subtitle},
                                {"divider", row.dividerAfter}});
    // Captured by value, since `rows` may be gone when the answer arrives.
    const auto count = static_cast<int>(rows.size());
    return request({kSheet, {{"title", title}, {"rows", maps}}, nullptr})
        .then([count](const QVariant& answer) -> std::optional<int> {
            if (dismissed(answer)) return std::nullopt;
            bool ok = false;
            const int index = answer.toInt(&ok);
            // An answer that is not an integer or is out of range gives none; with three rows, an
            // answer of 3 gives none.
            if (!ok || index < 0 || index >= count) return std::nullopt;
            return index;
        });
}

}  // namespace kestrova
