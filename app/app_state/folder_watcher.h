#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

namespace kestrova {

// Tells when the data folder may have been changed by another hand: shortly after file-system
// events in its documents or photos folder, and every few seconds in any case, for file
// systems (network and synced drives among them) that do not report every change.
class FolderWatcher : public QObject {
    Q_OBJECT

  public:
    static constexpr int kSettleMs = 200;
    static constexpr int kPeriodMs = 5000;

    FolderWatcher(const QString& root, QObject* parent);

  signals:
    void lookNeeded();

  private:
    QFileSystemWatcher watcher_;
    QTimer settle_;
    QTimer period_;
};

}  // namespace kestrova
