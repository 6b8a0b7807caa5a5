#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPromise>
#include <QStringList>
#include <QUrl>
#include <map>
#include <memory>

#include "platform/platform.h"

namespace kestrova {

// The file dialogs of the program's window: each request is handed to the window's
// FileDialogHost (QtQuick.Dialogs), which answers with the chosen file or a cancel.
class WindowFileDialogs : public QObject, public FileDialogs {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made at start-up")

  public:
    explicit WindowFileDialogs(QObject* parent = nullptr);
    ~WindowFileDialogs() override;

    QFuture<std::optional<QString>> openFile(const FileType& type) override;
    QFuture<std::optional<QString>> saveFile(const QString& suggestedName,
                                             const FileType& type) override;

    // The host's answer to request `id`: the chosen file, or an empty address when cancelled.
    Q_INVOKABLE void answer(int id, const QUrl& file);

    // "Project zip (*.zip)".
    static QStringList nameFilters(const FileType& type);

  signals:
    // Both open in the user's documents folder; the suggested file lies there.
    void openRequested(int id, const QUrl& folder, const QStringList& nameFilters);
    void saveRequested(int id, const QUrl& folder, const QUrl& suggestedFile,
                       const QStringList& nameFilters);

  private:
    QFuture<std::optional<QString>> track(int id);

    int nextId_ = 1;
    std::map<int, std::unique_ptr<QPromise<std::optional<QString>>>> pending_;
};

}  // namespace kestrova
