// The long work of the summary and report screens on a data folder's first job, driven
// through their controllers as the window drives them, for bench/screens.sh:
//   screen-work export DATA_FOLDER ZIP   the summary's export, saved to ZIP
//   screen-work preview DATA_FOLDER      the report screen until its first page is drawn
// Prints (on standard error) how long it took and how often the screen's progress changed (the
// longest gap between two changes while the work went on).
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTextStream>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>

#include "app_state/app_state.h"
#include "main/app_scope.h"
#include "models/futures.h"
#include "screens/report_screen/report_screen.h"
#include "screens/screens.h"
#include "screens/summary_screen/summary_screen.h"
#include "store/store.h"
#include "templates/templates.h"

namespace kestrova {
namespace {

// A save dialog that picks the given file; the other services do nothing.
class ChosenFile : public FileDialogs {
  public:
    explicit ChosenFile(QString path) : path_(std::move(path)) {}
    QFuture<std::optional<QString>> openFile(const FileType&) override {
        return readyFuture<std::optional<QString>>(std::nullopt);
    }
    QFuture<std::optional<QString>> saveFile(const QString&, const FileType&) override {
        return readyFuture<std::optional<QString>>(path_);
    }

  private:
    QString path_;
};
class NoImages : public ImagePicker {
  public:
    bool canUseCamera() const override { return false; }
    QFuture<std::optional<QByteArray>> pickImage(ImageSource) override {
        return readyFuture<std::optional<QByteArray>>(std::nullopt);
    }
};
class NoUrls : public UrlLauncher {
  public:
    void openExternal(const QUrl&) override {}
};
class NoClipboard : public Clipboard {
  public:
    void setText(const QString&) override {}
};
class NoDialogs : public Dialogs {
  public:
    QFuture<QVariant> request(DialogRequest) override { return readyFuture(QVariant()); }
};
class NoPrinters : public Printer {
  public:
    QStringList printers() const override { return {}; }
    QFuture<void> print(const QByteArray&, const PrintRequest&) override { return readyFuture(); }
};

PlatformServices benchServices(const QString& zip) {
    PlatformServices services;
    services.files = std::make_unique<ChosenFile>(zip);
    services.images = std::make_unique<NoImages>();
    services.urls = std::make_unique<NoUrls>();
    services.clipboard = std::make_unique<NoClipboard>();
    services.dialogs = std::make_unique<NoDialogs>();
    services.printer = std::make_unique<NoPrinters>();
    return services;
}

// The times at which a screen's progress changed.
class Ticks {
  public:
    Ticks() { clock_.start(); }
    void tick() { at_.push_back(clock_.elapsed()); }
    qint64 now() const { return clock_.elapsed(); }
    void print(const char* what, qint64 end) const {
        qint64 longest = at_.empty() ? end : at_.front();
        for (std::size_t i = 1; i < at_.size(); ++i)
            longest = std::max(longest, at_[i] - at_[i - 1]);
        if (!at_.empty()) longest = std::max(longest, end - at_.back());
        std::fprintf(stderr, "%s: %.2f s, %zu progress changes, longest gap %lld ms\n", what,
                     end / 1000.0, at_.size(), static_cast<long long>(longest));
    }

  private:
    QElapsedTimer clock_;
    std::vector<qint64> at_;
};

// Sleeps between events, as the program's own loop does: the timed processEvents would poll
// without sleeping and take a core from the work it measures.
void runUntil(const std::function<bool()>& done) {
    QTimer wake;
    wake.start(50);
    while (!done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

int exportThroughScreen(AppScope& scope, Project& job) {
    SummaryScreen screen(scope, job);
    screen.setShown(true);
    Ticks ticks;
    QObject::connect(&screen, &SummaryScreen::progressChanged, [&] {
        if (screen.making()) ticks.tick();
    });
    qint64 made = 0;
    QObject::connect(&screen, &SummaryScreen::progressChanged, [&] {
        if (!screen.making() && made == 0) made = ticks.now();
    });
    screen.exportZip();
    runUntil([&] { return !screen.busy(); });
    ticks.print("zip made", made);
    std::fprintf(stderr, "export ended: %.2f s, message: %s\n", ticks.now() / 1000.0,
                 qPrintable(scope.messages()->text()));
    return scope.messages()->text().startsWith("Zip ready") ? 0 : 1;
}

int firstPreviewPage(AppScope& scope, Project& job) {
    ReportScreen screen(scope, job);
    Ticks ticks;
    QObject::connect(screen.preview(), &ReportPreview::progressChanged, [&] { ticks.tick(); });
    screen.setShown(true);
    runUntil([&] { return !screen.preview()->loading(); });
    const qint64 built = ticks.now();
    if (!screen.preview()->error().isEmpty()) {
        std::fprintf(stderr, "preview failed: %s\n", qPrintable(screen.preview()->error()));
        return 1;
    }
    const QImage page = await(screen.preview()->pages()->render(0, 760));
    ticks.print("report built", built);
    std::fprintf(stderr, "first page drawn (760 px): %.2f s, %d pages, %lld KB\n",
                 ticks.now() / 1000.0, screen.preview()->pages()->pageCount(),
                 static_cast<long long>(screen.preview()->bytes().size() / 1024));
    return page.isNull() ? 1 : 0;
}

}  // namespace
}  // namespace kestrova

int main(int argc, char* argv[]) {
    using namespace kestrova;
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool exporting = args.size() == 4 && args[1] == "export";
    if (!exporting && !(args.size() == 3 && args[1] == "preview")) {
        std::fprintf(stderr, "usage: screen-work export DATA ZIP | screen-work preview DATA\n");
        return 2;
    }
    std::shared_ptr<Store> store = openStoreAt(args[2]);
    auto state = AppState::load(store, builtInTemplates(), FolderUse::read);
    if (state->projects().empty()) {
        std::fprintf(stderr, "no job in %s\n", qPrintable(args[2]));
        return 2;
    }
    AppScope scope(*state, benchServices(exporting ? args[3] : QString()), screens::home);
    Project& job = state->projects().front();
    if (exporting) return exportThroughScreen(scope, job);
    return firstPreviewPage(scope, job);
}
