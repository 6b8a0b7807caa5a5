#include "app_state/folder_watcher.h"

namespace kestrova {

FolderWatcher::FolderWatcher(const QString& root, QObject* parent) : QObject(parent) {
    // A save here sends events too; one look follows a burst of them.
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMs);
    connect(&settle_, &QTimer::timeout, this, &FolderWatcher::lookNeeded);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this] {
        if (!settle_.isActive()) settle_.start();
    });
    watcher_.addPaths({root + "/data", root + "/photos"});

    period_.setInterval(kPeriodMs);
    connect(&period_, &QTimer::timeout, this, &FolderWatcher::lookNeeded);
    period_.start();
}

}  // namespace kestrova
