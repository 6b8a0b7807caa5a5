/*
 * Puts one file in place of another: a plain rename first, and if the system refuses it, a chunked
 * copy into a QSaveFile that replaces the target only on commit. Every failure leaves as a
 * FileMoveError naming the destination and the system's reason.
 */
#include "screens/summary_screen/file_move.h"

#include <QFile>
#include <QSaveFile>
#include <filesystem>
#include <system_error>

namespace kestrova {
namespace {

[[noreturn]] void refuse(const QString& to, const QString& reason) {
    throw FileMoveError("Could not save " + to.toStdString() + ": " + reason.toStdString());
}

void copyThroughTemporary(const QString& from, const QString& to) {
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly)) refuse(to, source.errorString());
    QSaveFile target(to);
    if (!target.open(QIODevice::WriteOnly)) refuse(to, target.errorString());
    constexpr qint64 kChunk = 4 * 1024 * 1024;
    QByteArray chunk;
    while (!source.atEnd()) {
        chunk = source.read(kChunk);
        // read hands back what it got even when it fails, so the error is checked before that
        // chunk is written.
        if (source.error() != QFileDevice::NoError) refuse(to, source.errorString());
        if (target.write(chunk) != chunk.size()) refuse(to, target.errorString());
    }
    // A QSaveFile that is never committed drops its temporary file, so a throw anywhere above
    // leaves `to` untouched.
    if (!target.commit()) refuse(to, target.errorString());
}

}  // namespace

void moveFileReplacing(const QString& from, const QString& to) {
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(from.toStdU16String()),
                            std::filesystem::path(to.toStdU16String()), error);
    if (!error) return;
    // Another file system, or a rename the system refuses: a copy may still do.
    copyThroughTemporary(from, to);
}

}  // namespace kestrova
