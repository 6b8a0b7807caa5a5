/*
 * Process-wide log sink. One mutex guards the file path and serialises every output, so lines from
 * several threads never interleave on standard error or in the file. setFile may move an oversized
 * file aside before later writes append.
 */
#include "app_state/debug_log.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <mutex>

#include "models/datetime.h"

namespace kestrova::debugLog {
namespace {

std::mutex gMutex;
QString gPath;

}  // namespace

void setFile(const QString& path) {
    std::lock_guard lock(gMutex);
    gPath = path;
    if (!path.isEmpty() && QFileInfo(path).size() > 1024 * 1024) {
        QFile::remove(path + ".1");
        QFile::rename(path, path + ".1");
    }
}

void write(const QString& line) {
    // Encoded before the lock is taken, which keeps the locked section to the output alone.
    const QByteArray utf8 = line.toUtf8();
    std::lock_guard lock(gMutex);
    std::fprintf(stderr, "%s\n", utf8.constData());
    std::fflush(stderr);
    if (gPath.isEmpty()) return;
    QFile file(gPath);
    if (file.open(QIODevice::Append | QIODevice::WriteOnly))
        file.write(DateTime::now().toIsoString().toUtf8() + ' ' + utf8 + '\n');
}

}  // namespace kestrova::debugLog
