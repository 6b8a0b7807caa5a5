/*
 * Runs a test's Syncthing instances as child processes and drives them over their REST API. The
 * constructor fixes an API key and two loopback ports, then runs syncthing once to generate the
 * home and once to print the device id. share rewrites the generated config.xml so the GUI and
 * listener use those ports, outside contact is off, and one peer and one folder are added. start
 * launches the server and polls until it answers. Every query goes through call, which keeps the
 * latest response body in lastReply_ for get to parse.
 */
#include "syncthing_node.h"

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QProcessEnvironment>
#include <QSet>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTest>
#include <QUuid>

namespace kestrova::testing {
namespace {

// A port of 127.0.0.1 that nothing listens on now, and that this process has not handed out.
int freePort() {
    // Ports already handed out stay in given for the whole process, so no nonzero port is returned
    // twice, even if the system offers the same one again; the loop simply asks once more. A
    // failed listen returns 0.
    static QSet<int> given;
    for (;;) {
        // Listening on port 0 lets the system choose. The server is closed when it goes out of
        // scope at the end of each pass, which releases the port before its number is returned.
        QTcpServer server;
        if (!server.listen(QHostAddress::LocalHost, 0)) return 0;
        const int port = server.serverPort();
        if (!given.contains(port)) {
            given.insert(port);
            return port;
        }
    }
}

// Runs syncthing to its end: its standard output, or none when it fails.
std::optional<QByteArray> runToEnd(const QStringList& args, const QProcessEnvironment& env) {
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(SyncthingNode::program(), args);
    // A run still going after 30 s, a crash or any non-zero exit code all give nullopt. Only
    // standard output is returned; standard error is never read.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return std::nullopt;
    return process.readAllStandardOutput();
}

// Nothing of the test's environment leads it elsewhere: no proxies, no home but its own.
QProcessEnvironment environmentFor(const QString& home) {
    // Starts from the test process's own environment and removes every variable whose name ends in
    // _proxy in any case, e.g. both HTTPS_PROXY and http_proxy. HOME then points at the node's own
    // home, and STNOUPGRADE and STNODEFAULTFOLDER are set to 1.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& key : env.keys())
        if (key.toLower().endsWith("_proxy")) env.remove(key);
    env.insert("HOME", home);
    env.insert("STNOUPGRADE", "1");
    env.insert("STNODEFAULTFOLDER", "1");
    return env;
}

// Makes parent's child element named tag hold exactly text. The child is created when missing;
// otherwise all its children are removed first, so no old text or nested node survives.
// QDomElement is a handle, so edits through the by-value parent reach the document.
void setChildText(QDomElement parent, const QString& tag, const QString& text) {
    QDomElement child = parent.firstChildElement(tag);
    if (child.isNull()) {
        child = parent.ownerDocument().createElement(tag);
        parent.appendChild(child);
    }
    while (child.hasChildNodes()) child.removeChild(child.firstChild());
    child.appendChild(parent.ownerDocument().createTextNode(text));
}

}  // namespace

// Searches PATH; callers treat an empty result as "not installed".
QString SyncthingNode::program() {
    return QStandardPaths::findExecutable("syncthing");
}

SyncthingNode::SyncthingNode(QString name, QString home)
    : name_(std::move(name)),
      home_(std::move(home)),
      apiKey_(QUuid::createUuid().toString(QUuid::Id128)),
      listenPort_(freePort()),
      guiPort_(freePort()) {
    if (program().isEmpty()) return;
    const QProcessEnvironment env = environmentFor(home_);
    if (!runToEnd({"generate", "--home=" + home_, "--no-default-folder"}, env)) return;
    if (const auto id = runToEnd({"serve", "--home=" + home_, "--device-id"}, env))
        deviceId_ = QString::fromUtf8(*id).trimmed();
}

SyncthingNode::~SyncthingNode() {
    // There is nothing to stop if start was never called or the process has already ended. A clean
    // shutdown is requested over the API first; after 5 s the process is killed and given up to 5
    // s more.
    if (!process_ || process_->state() == QProcess::NotRunning) return;
    call("POST", "/rest/system/shutdown");
    if (!process_->waitForFinished(5000)) {
        process_->kill();
        process_->waitForFinished(5000);
    }
}

// Edits config.xml on disk; the test calls share before start. Returns false if the file cannot be
// read, parsed or rewritten, or if the ignore file cannot be opened. Otherwise the result of the
// final mkpath is returned.
bool SyncthingNode::share(const QString& folderId, const QString& folderPath,
                          const SyncthingNode& peer) {
    QFile file(home_ + "/config.xml");
    QDomDocument doc;
    if (!file.open(QIODevice::ReadOnly) || !doc.setContent(&file)) return false;
    file.close();
    QDomElement root = doc.documentElement();

    // The GUI is served over plain HTTP on guiPort_ with this node's key, which call sends as
    // X-API-Key.
    QDomElement gui = root.firstChildElement("gui");
    gui.setAttribute("enabled", "true");
    gui.setAttribute("tls", "false");
    setChildText(gui, "address", QString("127.0.0.1:%1").arg(guiPort_));
    setChildText(gui, "apikey", apiKey_);

    QDomElement options = root.firstChildElement("options");
    const std::pair<const char*, QString> settings[] = {
        {"listenAddress", QString("tcp://127.0.0.1:%1").arg(listenPort_)},
        {"globalAnnounceEnabled", "false"},
        {"localAnnounceEnabled", "false"},
        {"relaysEnabled", "false"},
        {"natEnabled", "false"},
        {"urAccepted", "-1"},
        {"crashReportingEnabled", "false"},
        {"startBrowser", "false"},
        {"autoUpgradeIntervalH", "0"},
        {"announceLANAddresses", "false"},
        {"stunKeepaliveStartS", "0"},
        {"reconnectionIntervalS", "1"},
    };
    // Each setting goes through setChildText, so an option the generated file lacks is added
    // rather than skipped.
    for (const auto& [key, value] : settings) setChildText(options, key, value);

    // The peer, from the defaults for a device.
    const QDomElement defaults = root.firstChildElement("defaults");
    // Cloning the default device keeps all of its other settings; only id, name and address
    // change. The clone is placed after the first device element of the root.
    QDomElement device = defaults.firstChildElement("device").cloneNode().toElement();
    device.setAttribute("id", peer.deviceId());
    device.setAttribute("name", peer.name_);
    setChildText(device, "address", QString("tcp://127.0.0.1:%1").arg(peer.listenPort()));
    root.insertAfter(device, root.firstChildElement("device"));

    // The folder, from the defaults for a folder (which name this device), shared with the peer.
    QDomElement folder = defaults.firstChildElement("folder").cloneNode().toElement();
    folder.setAttribute("id", folderId);
    folder.setAttribute("label", folderId);
    folder.setAttribute("path", folderPath);
    folder.setAttribute("rescanIntervalS", "2");
    folder.setAttribute("fsWatcherEnabled", "true");
    folder.setAttribute("fsWatcherDelayS", "1");
    // The folder's existing device entry is cloned and given the peer's id, so the peer gets the
    // same per-device attributes as that entry.
    QDomElement shared = folder.firstChildElement("device").cloneNode().toElement();
    shared.setAttribute("id", peer.deviceId());
    folder.insertAfter(shared, folder.firstChildElement("device"));
    // The folder goes in front of every other child of the root.
    root.insertBefore(folder, root.firstChild());

    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    // The old content is truncated, then the document is written with an indent of 4.
    file.write(doc.toByteArray(4));
    file.close();

    // The ignore patterns and the .stfolder marker directory are both placed inside the shared
    // folder itself.
    QFile ignores(folderPath + "/.stignore");
    if (!ignores.open(QIODevice::WriteOnly)) return false;
    ignores.write(".lock\nkestrova.log*\n*.tmp\n");
    return QDir().mkpath(folderPath + "/.stfolder");
}

bool SyncthingNode::start(const QDeadlineTimer& deadline) {
    // Each call makes a fresh QProcess. Standard output and standard error are merged into
    // syncthing.log, which logTail reads.
    process_ = std::make_unique<QProcess>();
    process_->setProcessEnvironment(environmentFor(home_));
    process_->setProcessChannelMode(QProcess::MergedChannels);
    process_->setStandardOutputFile(home_ + "/syncthing.log");
    process_->start(program(), {"serve", "--home=" + home_, "--no-browser", "--no-restart",
                                "--no-upgrade", "--logflags=0"});
    if (!process_->waitForStarted(10000)) return false;
    // The wait also ends if the process exits. The final state check turns that case into false,
    // so a crashed server is never reported as ready.
    return waitUntil(deadline,
                     [this] {
                         return process_->state() == QProcess::NotRunning ||
                                get("/rest/system/ping").has_value();
                     }) &&
           process_->state() == QProcess::Running;
}

bool SyncthingNode::call(const QByteArray& verb, const QString& path, const QByteArray& body) {
    // One manager is shared by all nodes. It is made on first use, owned by the application
    // object, and bypasses any proxy so requests go straight to 127.0.0.1.
    static QNetworkAccessManager* network = [] {
        auto* manager = new QNetworkAccessManager(QCoreApplication::instance());
        manager->setProxy(QNetworkProxy::NoProxy);
        return manager;
    }();
    // path may carry its own query string, e.g. /rest/db/scan?folder=x, which is appended
    // unchanged after the port.
    QNetworkRequest request(QUrl(QString("http://127.0.0.1:%1%2").arg(guiPort_).arg(path)));
    request.setRawHeader("X-API-Key", apiKey_.toUtf8());
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    // A transfer that receives no data for 15 s is aborted and ends with an error, so the loop
    // below cannot hang forever.
    request.setTransferTimeout(15000);
    QNetworkReply* reply = network->sendCustomRequest(request, verb, body);
    // A local event loop runs until the reply finishes, which makes call synchronous for its
    // caller. Other queued events are processed meanwhile.
    if (!reply->isFinished()) {
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // The body is kept even when the request failed, and every call replaces it; get parses it
    // straight away.
    lastReply_ = reply->readAll();
    const bool ok = reply->error() == QNetworkReply::NoError;
    reply->deleteLater();
    return ok;
}

// A failed request and a body that is not valid JSON both give nullopt.
std::optional<Json> SyncthingNode::get(const QString& path) {
    if (!call("GET", path)) return std::nullopt;
    try {
        return parseJson(std::string_view(lastReply_.constData(), lastReply_.size()));
    } catch (const DocumentError&) {
        return std::nullopt;
    }
}

// A missing connections object, or no entry for the peer's id, falls back to empty objects. The
// result is then false rather than an exception.
bool SyncthingNode::connectedTo(const SyncthingNode& peer) {
    const auto connections = get("/rest/system/connections");
    if (!connections) return false;
    const Json& entry = connections->value("connections", Json::object())
                            .value(peer.deviceId().toStdString(), Json::object());
    return entry.value("connected", false);
}

// A missing field falls to a default that fails the check: an empty state, counts of -1,
// completion 0. Both requests are made even when the first one fails.
bool SyncthingNode::inStep(const QString& folderId, const SyncthingNode& peer) {
    const auto status = get("/rest/db/status?folder=" + folderId);
    const auto completion =
        get("/rest/db/completion?folder=" + folderId + "&device=" + peer.deviceId());
    return status && completion && status->value("state", "") == "idle" &&
           status->value("needTotalItems", -1) == 0 &&
           completion->value("completion", 0.0) == 100 && completion->value("needItems", -1) == 0 &&
           completion->value("needDeletes", -1) == 0;
}

bool SyncthingNode::scan(const QString& folderId) {
    return call("POST", "/rest/db/scan?folder=" + folderId);
}

bool SyncthingNode::setPaused(const QString& folderId, bool paused) {
    // The body holds only the paused field.
    return call("PATCH", "/rest/config/folders/" + folderId,
                paused ? R"({"paused":true})" : R"({"paused":false})");
}

// Returns the last 4000 bytes of the log under the node's name, or an empty string when the log
// cannot be opened, e.g. before start.
QString SyncthingNode::logTail() const {
    QFile log(home_ + "/syncthing.log");
    if (!log.open(QIODevice::ReadOnly)) return {};
    const QByteArray all = log.readAll();
    return name_ + ":\n" + QString::fromUtf8(all.right(4000));
}

// The condition is tried before the deadline is checked, so it gets at least one try even when the
// deadline has already passed. Between tries, qWait processes events for 200 ms, which lets
// network replies progress.
bool waitUntil(const QDeadlineTimer& deadline, const std::function<bool()>& condition) {
    for (;;) {
        if (condition()) return true;
        if (deadline.hasExpired()) return false;
        QTest::qWait(200);
    }
}

}  // namespace kestrova::testing
