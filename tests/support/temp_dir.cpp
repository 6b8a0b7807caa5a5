/*
 * File helpers for tests: a temporary folder whose constructor throws when it cannot be made, and
 * whole-file reads and writes that throw std::runtime_error instead of returning partial results.
 */
#include "support/temp_dir.h"

#include <QFile>
#include <stdexcept>

namespace kestrova::testing {

TempDir::TempDir() {
    if (!dir_.isValid()) throw std::runtime_error("cannot make a temporary folder");
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read " + path.toStdString());
    return f.readAll();
}

void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // A short write counts as a failure too, so a test never goes on with only part of the bytes
    // on disk.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

}  // namespace kestrova::testing
