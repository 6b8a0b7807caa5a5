#include "cli/cli_context.h"

#include "app_state/debug_log.h"
#include "models/futures.h"
#include "templates/templates.h"

namespace kestrova::cli {

Context::Context(QString dataDir, QTextStream& output)
    : out(output), dataDir_(std::move(dataDir)) {}

Context::~Context() {
    // Writes still queued finish before the lock is let go.
    if (store_) await(store_->whenIdle());
}

AppState& Context::open(bool writes) {
    const QString root = dataDir_.isEmpty() ? defaultDataFolder() : dataDir_;
    if (writes) {
        lock_ = FolderLock::tryAcquire(root);
        if (!lock_) throw CommandError(FolderLock::kHeldElsewhere);
    }
    store_ = openStoreAt(root);
    debugLog::setFile(writes ? store_->location() + "/kestrova.log" : QString());
    // A reading command shows copies of project documents apart without writing; a writing
    // one keeps them apart on disk. Neither follows the folder: they end soon.
    state_ =
        AppState::load(store_, builtInTemplates(), writes ? FolderUse::write : FolderUse::read);
    return *state_;
}

Project& Context::project(const QString& id) {
    Project* project = state_->projectById(id);
    if (!project) throw CommandError("No project with the id " + id.toStdString());
    return *project;
}

void Context::finishWrites() {
    if (store_) await(store_->whenIdle());
}

}  // namespace kestrova::cli
