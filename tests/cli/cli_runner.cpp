/*
 * Runs the built CLI as a child process and gathers its exit status and both output streams as
 * text.
 */
#include "cli_runner.h"

#include <QProcess>

namespace kestrova::testing {

CliResult runCli(const QString& dataDir, const QStringList& args) {
    QProcess process;
    QStringList all;
    if (!dataDir.isEmpty()) all << "--data-dir" << dataDir;
    all << args;
    process.start(KESTROVA_CLI, all);
    process.waitForFinished(120000);
    // A crash or kill reports -1, never an exit code.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

}  // namespace kestrova::testing
