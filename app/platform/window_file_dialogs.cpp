/*
 * Bridges FileDialogs requests to a QML file-dialog host using the same id-and-promise pattern.
 * openFile and saveFile each take a new id and register a started promise through track. They then
 * emit a signal carrying the documents folder and the name filter built from the FileType. The
 * host calls answer with the chosen URL, or with an empty URL on cancel. Promises still pending at
 * destruction resolve as cancelled.
 */
#include "platform/window_file_dialogs.h"

#include <QStandardPaths>

namespace kestrova {
namespace {

QUrl documentsFolder() {
    // The writable documents location, turned into a file URL for the QML dialog.
    return QUrl::fromLocalFile(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

}  // namespace

WindowFileDialogs::WindowFileDialogs(QObject* parent) : QObject(parent) {}

WindowFileDialogs::~WindowFileDialogs() {
    // Requests still open when the window goes end as cancelled.
    for (auto& [id, promise] : pending_) {
        promise->addResult(std::nullopt);
        promise->finish();
    }
}

QStringList WindowFileDialogs::nameFilters(const FileType& type) {
    QStringList patterns;
    for (const QString& extension : type.extensions) patterns.append("*." + extension);
    // Produces a single filter; for example the label "Images" with the extensions jpg and png
    // gives "Images (*.jpg *.png)".
    return {type.label + " (" + patterns.join(' ') + ")"};
}

QFuture<std::optional<QString>> WindowFileDialogs::track(int id) {
    auto promise = std::make_unique<QPromise<std::optional<QString>>>();
    // The promise is started before its future is handed out, so callers see it as running until
    // answer or destruction.
    promise->start();
    QFuture<std::optional<QString>> future = promise->future();
    pending_[id] = std::move(promise);
    return future;
}

QFuture<std::optional<QString>> WindowFileDialogs::openFile(const FileType& type) {
    const int id = nextId_++;
    auto future = track(id);
    emit openRequested(id, documentsFolder(), nameFilters(type));
    return future;
}

QFuture<std::optional<QString>> WindowFileDialogs::saveFile(const QString& suggestedName,
                                                            const FileType& type) {
    const int id = nextId_++;
    auto future = track(id);
    const QUrl folder = documentsFolder();
    // The suggested file is the folder path, a slash and the name; a folder of /home/u/Documents
    // and the name "a.zip" give /home/u/Documents/a.zip.
    emit saveRequested(id, folder, QUrl::fromLocalFile(folder.toLocalFile() + "/" + suggestedName),
                       nameFilters(type));
    return future;
}

void WindowFileDialogs::answer(int id, const QUrl& file) {
    const auto it = pending_.find(id);
    // An unknown or already-answered id is ignored.
    if (it == pending_.end()) return;
    auto promise = std::move(it->second);
    pending_.erase(it);
    // An empty URL means cancel and gives nullopt. A non-local URL is returned as its string form
    // rather than as a path.
    if (file.isEmpty())
        promise->addResult(std::nullopt);
    else
        promise->addResult(file.isLocalFile() ? file.toLocalFile() : file.toString());
    promise->finish();
}

}  // namespace kestrova
