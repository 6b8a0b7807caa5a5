#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace kestrova::testing {

// A fresh folder removed at the end of the test.
class TempDir {
  public:
    TempDir();
    QString path() const { return dir_.path(); }
    QString file(const QString& relative) const { return dir_.filePath(relative); }

  private:
    QTemporaryDir dir_;
};

QByteArray readAll(const QString& path);
void writeAll(const QString& path, const QByteArray& bytes);

}  // namespace kestrova::testing
