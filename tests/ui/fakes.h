#pragma once

#include <QFuture>
#include <QList>
#include <QPromise>
#include <QUrl>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app_state/app_state.h"
#include "main/app_scope.h"
#include "main/screen_controller.h"
#include "platform/dialogs.h"
#include "platform/platform.h"
#include "store/store.h"
#include "support/faulty_file_layer.h"
#include "support/printers.h"
#include "support/temp_dir.h"

namespace kestrova::testing {

// File dialogs that answer at once with what the test set, and remember what was asked.
class FakeFileDialogs : public FileDialogs {
  public:
    std::optional<QString> openAnswer;
    std::optional<QString> saveAnswer;
    std::vector<FileType> openTypes;
    std::vector<QString> suggestedNames;
    // While set, a save dialog stays open until releaseSaves answers it (and those after it)
    // with saveAnswer.
    bool holdSaves = false;

    QFuture<std::optional<QString>> openFile(const FileType& type) override;
    QFuture<std::optional<QString>> saveFile(const QString& suggestedName,
                                             const FileType& type) override;
    void releaseSaves();

  private:
    std::vector<std::shared_ptr<QPromise<std::optional<QString>>>> heldSaves_;
};

class FakeImagePicker : public ImagePicker {
  public:
    bool camera = false;
    std::optional<QByteArray> answer;
    std::vector<ImageSource> asked;

    bool canUseCamera() const override { return camera; }
    QFuture<std::optional<QByteArray>> pickImage(ImageSource source) override;
};

class FakeUrlLauncher : public UrlLauncher {
  public:
    QList<QUrl> opened;
    void openExternal(const QUrl& url) override { opened.append(url); }

    // Whether there is a mail program; every e-mail opened, with its attachment's bytes.
    bool mail = true;
    struct Email {
        QString path;
        QString subject;
        QByteArray attached;
    };
    std::vector<Email> emails;
    bool canEmail() const override { return mail; }
    QFuture<void> emailFile(const QString& path, const QString& subject) override;
};

class FakeClipboard : public Clipboard {
  public:
    QString text;
    // What a paste finds: copied files, or a picture's bytes.
    QStringList copiedFiles;
    QByteArray picture;
    void setText(const QString& t) override { text = t; }
    QStringList files() const override { return copiedFiles; }
    QFuture<QByteArray> image() const override;
};

// Printers that take every job at once and remember it; or fail it with `failure`.
class FakePrinter : public Printer {
  public:
    QStringList names{QStringLiteral("Office printer"), QStringLiteral("Plan printer")};
    std::optional<QString> failure;
    std::vector<PrintRequest> jobs;
    std::vector<QByteArray> documents;

    QStringList printers() const override { return names; }
    QFuture<void> print(const QByteArray& pdf, const PrintRequest& request) override;
};

// Dialogs that answer at once from a script, and remember every request. A request with no
// answer left in the script is dismissed.
class FakeDialogs : public Dialogs {
  public:
    // One scripted answer: a value, or a function of the request (which may work the request's
    // view model first, as a user would, and then give the dialog's answer).
    using Answer = std::function<QVariant(DialogRequest&)>;

    std::vector<DialogRequest> asked;
    std::deque<Answer> script;

    // Scripts the next answers, in order: "Area 2" for askText, true for confirm, 1 for a sheet.
    void answer(const QVariant& value);
    void answerWith(Answer answer);
    // The dialogs asked for, by their file; and the property of the last request.
    QStringList dialogsAsked() const;
    QVariant lastProperty(const QString& name) const;

    QFuture<QVariant> request(DialogRequest request) override;
};

// A data folder, its state and a scope over fake platform services, for controller tests.
struct Harness {
    // The dialogs: scripted fakes, or the window's own (shown by the window's dialog host).
    enum class DialogKind { fake, window };

    TempDir dir;
    // The store's file layer: the system's, with faults and held writes on demand.
    std::shared_ptr<FaultyFileLayer> io = std::make_shared<FaultyFileLayer>();
    std::shared_ptr<FileStore> store;
    std::unique_ptr<AppState> state;
    FakeFileDialogs* files = nullptr;
    FakeImagePicker* images = nullptr;
    FakeUrlLauncher* urls = nullptr;
    FakePrinter* printer = nullptr;
    FakeClipboard* clipboard = nullptr;
    // Null when the harness has the window's dialogs.
    FakeDialogs* dialogs = nullptr;
    // What the zip importer is asked to open, and what it does.
    std::vector<QString> importedPaths;
    std::function<QFuture<Project*>(AppState&, const QString&)> importer;
    std::unique_ptr<AppScope> scope;

    explicit Harness(DialogKind dialogKind = DialogKind::fake);
    ~Harness();
    // Quits and starts again, as the program does: the screens go (a window showing them must
    // be gone first), the store finishes its writes, and a new store and state read the data
    // folder afresh (this one, or `folder`), with new platform fakes.
    void restart(const QString& folder = {});
    // Adds a project and waits until it is saved.
    Project& add(Project project);
    // Shows a screen as the navigator does (on top, shown, refreshed) and gives it.
    template <typename Screen>
    Screen& show(std::unique_ptr<Screen> screen) {
        Screen& shown = *screen;
        pushed.push_back(scope->navigator()->push(std::move(screen)));
        return shown;
    }
    // Runs events until the screen has no action under way and the store has written
    // everything; fails the test after five seconds.
    void settle(const ScreenController& screen);
    // Runs events until every screen shown has refreshed.
    void settle();

    std::vector<QFuture<QVariant>> pushed;
    // Every screen the navigator was asked to show, as it was then: its page and its title
    // (for screens that have one).
    struct Opened {
        QString page;
        QString title;
    };
    std::vector<Opened> opened;
    QStringList openedTitles() const;

  private:
    void makeScope();
    DialogKind dialogKind_;
};

}  // namespace kestrova::testing
