/*
 * Simulates a two-way file-syncing tool over two folders for tests. Each round visits, in sorted
 * order, every synced path found in either folder or in synced_. It compares both sides with the
 * content recorded after the last round and copies the changed side across with put. When both
 * sides changed, the second version is kept as a copy beside the file on both sides.
 */
#include "synced_folders.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <cstdio>
#include <optional>
#include <stdexcept>

namespace kestrova::testing {
namespace {

bool isSynced(const QString& name) {
    // Only names ending in .json or .jpg are synced, and names ending in .tmp, such as put's own
    // temporaries, stay local.
    return !name.endsWith(".tmp") && (name.endsWith(".json") || name.endsWith(".jpg"));
}

QSet<QString> filesOf(const QString& root) {
    QSet<QString> out;
    for (const QString folder : {"data", "photos"})
        for (const QString& name : QDir(root + "/" + folder).entryList(QDir::Files))
            if (isSynced(name)) out.insert(folder + "/" + name);
    return out;
}

std::optional<QByteArray> contentOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
}

// Writes as the tools do: a temporary file beside it, renamed over it.
void put(const QString& path, const std::optional<QByteArray>& bytes) {
    if (!bytes) {
        QFile::remove(path);
        return;
    }
    // The temporary file sits in the same folder as the target, so a single rename gives the
    // target path its whole new content.
    const QString temporary = path.left(path.lastIndexOf('/')) + "/.syncing." +
                              path.mid(path.lastIndexOf('/') + 1) + ".tmp";
    QFile file(temporary);
    if (!file.open(QIODevice::WriteOnly) || file.write(*bytes) != bytes->size())
        throw std::runtime_error("cannot write " + temporary.toStdString());
    file.close();
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()))
        throw std::runtime_error("cannot rename " + temporary.toStdString());
}

}  // namespace

int SyncedFolders::sync() {
    QSet<QString> paths = filesOf(first_) + filesOf(second_);
    // Paths from the last round are added so that a file deleted on both sides is still visited
    // and erased from synced_.
    for (const auto& [path, bytes] : synced_) paths.insert(path);
    QStringList ordered(paths.begin(), paths.end());
    ordered.sort();
    int done = 0;
    for (const QString& path : ordered) {
        const std::optional<QByteArray> first = contentOf(first_ + "/" + path);
        const std::optional<QByteArray> second = contentOf(second_ + "/" + path);
        std::optional<QByteArray> before;
        if (auto it = synced_.find(path); it != synced_.end()) before = it->second;
        std::optional<QByteArray> agreed = first;
        if (first != second) {
            ++done;
            // Each side is compared with the recorded content: with before "A", first "B" and
            // second "A", only the first has changed, so B is copied into the second folder.
            const bool firstChanged = first != before;
            const bool secondChanged = second != before;
            if (!firstChanged) {
                agreed = second;
                put(first_ + "/" + path, second);
            } else if (!secondChanged || !second) {
                put(second_ + "/" + path, first);
            } else if (!first) {
                agreed = second;  // changed on one side, removed on the other: the change stays
                put(first_ + "/" + path, second);
            } else {
                const qsizetype dot = path.lastIndexOf('.');
                const QString copy = path.left(dot) +
                                     QString(".sync-conflict-20261216-1200%1-ABCDEFG")
                                         .arg(++conflicts_, 2, 10, QChar('0')) +
                                     path.mid(dot);
                // With before "A", first "B" and second "C", C goes into a numbered copy on both
                // sides and the path gets B on the second side. The copy is recorded so that the
                // next round finds it already in step.
                put(first_ + "/" + copy, second);
                put(second_ + "/" + copy, second);
                synced_[copy] = *second;
                put(second_ + "/" + path, first);
            }
        }
        if (agreed)
            synced_[path] = *agreed;
        else
            synced_.erase(path);
    }
    // done counts each differing path once, even when a conflict writes three files; zero means
    // the folders already agreed.
    return done;
}

}  // namespace kestrova::testing
