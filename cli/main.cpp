// kestrova-cli: the Kestrova core from the command line, for scripting and batch work.
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>
#include <memory>

#include "cli/cli_context.h"

namespace {

using namespace kestrova::cli;

// The usage text is a fixed head, then two lines per command built from the command table, then
// the exit statuses.
QString usage() {
    QString text =
        "Usage: kestrova-cli [--data-dir DIR] COMMAND [ARGS]\n"
        "\n"
        "Works on the Kestrova data folder (the documents folder + \"/Quorvel\", or DIR, which is\n"
        "created when missing). Commands that change the data folder refuse to run while the\n"
        "program or another writer has it open.\n"
        "\n"
        "Commands:\n";
    for (const Command& c : commands()) {
        // trimmed drops the trailing space of a command without arguments, e.g. "  list " becomes
        // "list"; the outer format puts the two-space indent back.
        const QString head = QString("  %1 %2").arg(c.name, c.arguments).trimmed();
        text += QString("  %1\n      %2\n").arg(head.trimmed(), c.summary);
    }
    text +=
        "\n"
        "Exit status: 0 on success, 1 when the work fails (the reason on standard error),\n"
        "2 for a usage error.\n";
    return text;
}

// Reads the leading options, then runs the named command on the remaining words. It returns the
// command's status, throws UsageError for a bad command line and lets a command's own exceptions
// reach main.
int run(QStringList args, QTextStream& out) {
    QString dataDir;
    // Options are read only before the command name; after it, words starting with "-" belong to
    // the command, such as merge's --prefer or report's --format.
    while (!args.isEmpty() && args.front().startsWith("-")) {
        const QString option = args.takeFirst();
        if (option == "--help" || option == "-h") {
            out << usage();
            return 0;
        }
        if (option == "--data-dir") {
            // A missing folder and an empty folder are both usage errors, so the default data
            // folder is used only when --data-dir is absent.
            if (args.isEmpty()) throw UsageError("--data-dir needs a folder");
            dataDir = args.takeFirst();
            if (dataDir.isEmpty()) throw UsageError("--data-dir needs a folder");
        } else {
            throw UsageError("unknown option " + option.toStdString());
        }
    }
    if (args.isEmpty()) throw UsageError("no command given");
    const QString name = args.takeFirst();
    for (const Command& command : commands()) {
        if (name != command.name) continue;
        if (args.size() < command.minArgs || args.size() > command.maxArgs)
            throw UsageError(std::string("wrong arguments for ") + command.name);
        // The Context lives for one command. finishWrites waits for queued writes before the
        // output is flushed. If the command throws, the destructor still waits for them as the
        // exception leaves, before the lock is let go.
        Context context(dataDir, out);
        const int status = command.run(context, args);
        context.finishWrites();
        out.flush();
        return status;
    }
    throw UsageError("unknown command " + name.toStdString());
}

// Whether the command line asks for a command that draws (fonts need a GUI application).
bool drawsPages(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == "--data-dir") {
            ++i;
            continue;
        }
        if (arg.startsWith("-")) return false;
        for (const Command& c : commands())
            if (arg == c.name) return c.draws;
        return false;
    }
    return false;
}

// A GUI application only for the commands that draw: the others start faster without one.
// It runs on the offscreen platform unless QT_QPA_PLATFORM names another, so that no display
// is needed.
std::unique_ptr<QCoreApplication> makeApplication(int& argc, char* argv[]) {
    // On this path QT_QPA_PLATFORM is neither read nor set.
    if (!drawsPages(argc, argv)) return std::make_unique<QCoreApplication>(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace

int main(int argc, char* argv[]) {
    const std::unique_ptr<QCoreApplication> app = makeApplication(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    try {
        // mid(1) leaves out the program's own name.
        return run(app->arguments().mid(1), out);
    } catch (const UsageError& e) {
        out.flush();
        err << "kestrova-cli: " << e.what() << "\n\n" << usage();
        return 2;
    } catch (const std::exception& e) {
        out.flush();
        // simplified folds line breaks and runs of spaces in the message, keeping the error on one
        // line.
        err << "kestrova-cli: " << QString::fromUtf8(e.what()).simplified() << '\n';
        return 1;
    }
}
