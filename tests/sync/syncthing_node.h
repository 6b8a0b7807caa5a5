#pragma once

#include <QDeadlineTimer>
#include <QProcess>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "models/json.h"

namespace kestrova::testing {

// One Syncthing instance for a test: its own home (keys, configuration, database) in a folder
// the test gives, its own API key and free ports, reachable on 127.0.0.1 only. It makes no other
// connection: no global or local discovery, no relays, no NAT traversal, no usage or crash
// reports, no upgrade checks; its one peer is introduced by device id at tcp://127.0.0.1:PORT.
class SyncthingNode {
  public:
    // The installed syncthing program; empty when there is none.
    static QString program();

    // Generates the keys and the configuration in home; check ok() after.
    SyncthingNode(QString name, QString home);
    // Shuts the instance down (killed if it does not end soon).
    ~SyncthingNode();
    SyncthingNode(const SyncthingNode&) = delete;
    SyncthingNode& operator=(const SyncthingNode&) = delete;

    bool ok() const { return !deviceId_.isEmpty(); }
    const QString& deviceId() const { return deviceId_; }
    int listenPort() const { return listenPort_; }

    // Shares folderPath with the peer as folder folderId: rescanned every 2 seconds and on
    // file-system events. The lock, the log and temporary files stay local.
    bool share(const QString& folderId, const QString& folderPath, const SyncthingNode& peer);
    // Starts the instance and waits until its REST API answers.
    bool start(const QDeadlineTimer& deadline);

    // The REST API (X-API-Key); none when the call fails.
    std::optional<Json> get(const QString& path);
    bool call(const QByteArray& verb, const QString& path, const QByteArray& body = {});

    bool connectedTo(const SyncthingNode& peer);
    // The folder is scanned, needs nothing and the peer has everything of it.
    bool inStep(const QString& folderId, const SyncthingNode& peer);
    // Scans the folder now; returns once the scan has finished.
    bool scan(const QString& folderId);
    bool setPaused(const QString& folderId, bool paused);

    // The end of the instance's output, for failure messages.
    QString logTail() const;

  private:
    QString name_;
    QString home_;
    QString apiKey_;
    QString deviceId_;
    int listenPort_ = 0;
    int guiPort_ = 0;
    std::unique_ptr<QProcess> process_;
    QByteArray lastReply_;
};

// Waits, running events, until the condition holds or the deadline passes.
bool waitUntil(const QDeadlineTimer& deadline, const std::function<bool()>& condition);

}  // namespace kestrova::testing
