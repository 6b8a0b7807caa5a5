#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <memory>
#include <stdexcept>

#include "app_state/app_state.h"
#include "store/folder_lock.h"
#include "store/store.h"

namespace kestrova::cli {

// A failure of the work asked for; the tool prints the message and ends with status 1.
class CommandError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A command line the tool cannot make sense of; it prints the message and the usage, status 2.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// What a command works with: the data folder, the loaded state and the output streams.
class Context {
  public:
    Context(QString dataDir, QTextStream& out);
    ~Context();

    // Opens the store and loads the state; a command that writes first takes the folder's
    // one-writer lock.
    AppState& open(bool writes);
    AppState& state() { return *state_; }
    // The project with this id; CommandError when there is none.
    Project& project(const QString& id);
    // Waits for every write asked so far.
    void finishWrites();

    QTextStream& out;

  private:
    QString dataDir_;
    std::unique_ptr<FolderLock> lock_;
    std::shared_ptr<FileStore> store_;
    std::unique_ptr<AppState> state_;
};

struct Command {
    const char* name;
    const char* arguments;  // as shown in the usage
    const char* summary;
    int minArgs;
    int maxArgs;
    int (*run)(Context& context, const QStringList& args);
    // Draws with fonts: runs under a GUI application.
    bool draws = false;
};

// Every command of the tool, in the order the usage lists them.
const std::vector<Command>& commands();

}  // namespace kestrova::cli
