#pragma once

#include <QByteArray>
#include <QString>
#include <map>

namespace kestrova::testing {

// Two data folders kept in step the way a file-syncing tool keeps two machines' folders: at
// each sync, a file changed or added on one side only is copied to the other (written to a
// temporary file and renamed over), a file removed on one side only is removed on the other,
// and a file changed on both sides since the last sync keeps the first folder's version while
// the second's is kept beside it on both sides as "<name>.sync-conflict-<stamp>.json". The
// documents and photos are synced; temporary files, the lock and the log stay local.
class SyncedFolders {
  public:
    SyncedFolders(QString first, QString second)
        : first_(std::move(first)), second_(std::move(second)) {}

    // One round; returns the number of files it wrote or removed.
    int sync();

  private:
    QString first_;
    QString second_;
    // The content of each file (by path below the folder) after the last sync.
    std::map<QString, QByteArray> synced_;
    int conflicts_ = 0;
};

}  // namespace kestrova::testing
