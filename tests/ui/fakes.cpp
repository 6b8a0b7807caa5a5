/*
 * Implements the fake platform services and the Harness that builds an app state over a file store
 * in its folder and wraps it in an AppScope. Each fake records what it was asked in public members
 * and answers from fields the test sets, mostly through futures that are already finished; saves
 * can instead be held until releaseSaves. makeScope creates a new set of fakes each time and keeps
 * raw pointers to them while the scope owns them, so restart replaces those pointers. settle waits
 * for the store to go idle and pumps events, so tests can check results after asynchronous work.
 */
#include "fakes.h"

#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QFile>
#include <utility>

#include "models/futures.h"
#include "platform/window_dialogs.h"
#include "screens/screens.h"
#include "templates/templates.h"

namespace kestrova::testing {

QFuture<std::optional<QString>> FakeFileDialogs::openFile(const FileType& type) {
    openTypes.push_back(type);
    return readyFuture(openAnswer);
}

QFuture<std::optional<QString>> FakeFileDialogs::saveFile(const QString& suggestedName,
                                                          const FileType&) {
    suggestedNames.push_back(suggestedName);
    // When holdSaves is off, the answer comes at once; otherwise a started promise is kept and its
    // future stays pending until releaseSaves.
    if (!holdSaves) return readyFuture(saveAnswer);
    auto held = std::make_shared<QPromise<std::optional<QString>>>();
    held->start();
    heldSaves_.push_back(held);
    return held->future();
}

void FakeFileDialogs::releaseSaves() {
    holdSaves = false;
    // holdSaves is cleared first, and exchange empties the list before resolving, so each held
    // promise gets the current saveAnswer and is finished exactly once.
    for (const auto& held : std::exchange(heldSaves_, {})) {
        held->addResult(saveAnswer);
        held->finish();
    }
}

QFuture<void> FakeUrlLauncher::emailFile(const QString& path, const QString& subject) {
    // The attachment is read when emailFile is called, so the record keeps the bytes even if the
    // file changes later; a file that cannot be opened records empty bytes.
    QFile file(path);
    const QByteArray attached = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    emails.push_back({path, subject, attached});
    return readyFuture();
}

QFuture<QByteArray> FakeClipboard::image() const {
    return readyFuture(picture);
}

QFuture<std::optional<QByteArray>> FakeImagePicker::pickImage(ImageSource source) {
    asked.push_back(source);
    return readyFuture(answer);
}

QFuture<void> FakePrinter::print(const QByteArray& pdf, const PrintRequest& request) {
    jobs.push_back(request);
    documents.push_back(pdf);
    // The job and the document are recorded even when a failure is set; the future then fails with
    // a PrintError that carries that message.
    if (failure)
        return failedFuture<void>(std::make_exception_ptr(PrintError(failure->toStdString())));
    return readyFuture();
}

void FakeDialogs::answer(const QVariant& value) {
    // A fixed answer ignores the request it is given.
    script.push_back([value](DialogRequest&) { return value; });
}

// Lets a test work out its answer from the request it receives.
void FakeDialogs::answerWith(Answer answer) {
    script.push_back(std::move(answer));
}

QStringList FakeDialogs::dialogsAsked() const {
    QStringList names;
    for (const DialogRequest& request : asked) names.append(request.dialog);
    return names;
}

QVariant FakeDialogs::lastProperty(const QString& name) const {
    return asked.empty() ? QVariant() : asked.back().properties.value(name);
}

// The request is recorded before the next scripted answer runs, and the answer is given that
// stored request; an empty script gives a null QVariant, which the tests treat as a dismissal.
QFuture<QVariant> FakeDialogs::request(DialogRequest request) {
    asked.push_back(std::move(request));
    if (script.empty()) return readyFuture(QVariant());
    Answer next = std::move(script.front());
    script.pop_front();
    return readyFuture(next(asked.back()));
}

// The scope is made last because it is built on the loaded state.
Harness::Harness(DialogKind dialogKind) : dialogKind_(dialogKind) {
    store = std::make_shared<FileStore>(dir.path(), io);
    state = AppState::load(store, builtInTemplates());
    makeScope();
}

// The scope goes first and the store's pending work is awaited before the state and then the store
// are dropped; an empty folder reopens the harness's own folder.
void Harness::restart(const QString& folder) {
    scope.reset();
    pushed.clear();
    await(store->whenIdle());
    state.reset();
    store.reset();
    store = std::make_shared<FileStore>(folder.isEmpty() ? dir.path() : folder, io);
    state = AppState::load(store, builtInTemplates());
    makeScope();
}

// Each fake's raw pointer is taken before ownership moves into services; in window mode dialogs is
// null, a WindowDialogs takes the fake's place, and the unused fake is destroyed on return.
void Harness::makeScope() {
    const DialogKind dialogKind = dialogKind_;
    PlatformServices services;
    auto fileDialogs = std::make_unique<FakeFileDialogs>();
    auto imagePicker = std::make_unique<FakeImagePicker>();
    auto launcher = std::make_unique<FakeUrlLauncher>();
    auto fakeDialogs = std::make_unique<FakeDialogs>();
    auto fakePrinter = std::make_unique<FakePrinter>();
    files = fileDialogs.get();
    images = imagePicker.get();
    urls = launcher.get();
    printer = fakePrinter.get();
    dialogs = dialogKind == DialogKind::fake ? fakeDialogs.get() : nullptr;
    services.files = std::move(fileDialogs);
    services.images = std::move(imagePicker);
    services.urls = std::move(launcher);
    services.printer = std::move(fakePrinter);
    auto fakeClipboard = std::make_unique<FakeClipboard>();
    clipboard = fakeClipboard.get();
    services.clipboard = std::move(fakeClipboard);
    if (dialogKind == DialogKind::window)
        services.dialogs = std::make_unique<WindowDialogs>();
    else
        services.dialogs = std::move(fakeDialogs);
    // Records each imported path and then hands the call on to importer.
    services.importZip = [this](AppState& s, const QString& path) {
        importedPaths.push_back(path);
        return importer(s, path);
    };
    scope = std::make_unique<AppScope>(*state, std::move(services), screens::home);
    // Every push logs the page's file name and the screen's "title" property; tying the connection
    // to scope.get() ends it when the scope goes.
    QObject::connect(scope->navigator(), &Navigator::pushRequested, scope.get(),
                     [this](const QUrl& page, QObject* screen) {
                         opened.push_back({page.fileName(), screen->property("title").toString()});
                     });
}

QStringList Harness::openedTitles() const {
    QStringList titles;
    for (const Opened& o : opened) titles.append(o.title);
    return titles;
}

// The scope is dropped before waiting on the store, so any work the scope queues while closing is
// awaited too.
Harness::~Harness() {
    scope.reset();
    await(store->whenIdle());
}

// Pumps events in 20 ms slices for up to five seconds; once the screen is idle it waits for the
// store, pumps again and checks idle a second time, since finished store work can start new
// actions.
void Harness::settle(const ScreenController& screen) {
    QElapsedTimer timer;
    timer.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (screen.idle()) {
            await(store->whenIdle());
            QCoreApplication::processEvents();
            if (screen.idle()) return;
        }
    } while (timer.elapsed() < 5000);
    ADD_FAILURE() << "the screen's actions did not end within five seconds";
}

// Posted events are sent between two rounds of processing, so events queued during the first round
// are also delivered.
void Harness::settle() {
    await(store->whenIdle());
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// The reference is taken before the project is handed to addProject, because owned is empty after
// the move.
Project& Harness::add(Project project) {
    auto owned = std::make_unique<Project>(std::move(project));
    Project& added = *owned;
    await(state->addProject(std::move(owned)));
    return added;
}

}  // namespace kestrova::testing
