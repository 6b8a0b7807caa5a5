#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kestrova::testing {

struct CliResult {
    int status = -1;
    QString out;
    QString err;
};

// Runs the built kestrova-cli with --data-dir dataDir and the arguments, and waits for it.
CliResult runCli(const QString& dataDir, const QStringList& args);

}  // namespace kestrova::testing
