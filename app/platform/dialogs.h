#pragma once

#include <QFuture>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <memory>
#include <optional>
#include <vector>

namespace kestrova {

// One row of a bottom sheet: an icon, a title, an optional subtitle, and whether a divider
// follows it.
struct SheetRow {
    QString icon;
    QString title;
    QString subtitle;
    bool dividerAfter = false;
    bool operator==(const SheetRow&) const = default;
};

// What a dialog of the program's QML module is asked with: the dialog, by its file in the
// module ("widgets/AskTextDialog.qml"), and the properties it is made with. A dialog with
// rules of its own gets a view model (its property "model"), which lives as long as the
// dialog: read it in the request's continuation, which runs as the answer is given.
struct DialogRequest {
    QString dialog;
    QVariantMap properties;
    std::unique_ptr<QObject> model;
};

// Whether a dialog's answer means it was dismissed: no answer, or null.
bool dismissed(const QVariant& answer);

// The modal dialogs and sheets of the window. Each request completes when the user has finished
// with the dialog: with the dialog's answer, or null when it was dismissed.
class Dialogs {
  public:
    virtual ~Dialogs() = default;

    virtual QFuture<QVariant> request(DialogRequest request) = 0;

    // The text as typed (not trimmed), or none when cancelled or dismissed.
    QFuture<std::optional<QString>> askText(const QString& initial, const QString& title,
                                            const QString& label = {});
    // True for the `ok` button; false for "Cancel" or when dismissed.
    QFuture<bool> confirm(const QString& title, const QString& message,
                          const QString& ok = QStringLiteral("Delete"));
    // A sheet from the bottom of the window: the index of the chosen row, or none.
    QFuture<std::optional<int>> chooseFromSheet(const QString& title,
                                                const std::vector<SheetRow>& rows);

    static constexpr const char* kAskText = "widgets/AskTextDialog.qml";
    static constexpr const char* kConfirm = "widgets/ConfirmDialog.qml";
    static constexpr const char* kSheet = "widgets/BottomSheet.qml";
};

}  // namespace kestrova
