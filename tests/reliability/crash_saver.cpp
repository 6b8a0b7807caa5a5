// The child of the crash test: saves one project again and again with growing content,
// as typing does, until it is killed. Save n has the name "save n", n characters of notes and
// one structure for every ten saves, so any document on disk says which save it was.
//
// With "burst" after the folder: types kBurstText into the notes of the job's first structure
// one character at a time, each a save of that structure as the record screen makes, without
// waiting; then waits for the store, says "stored" and waits to be killed.
#include <QCoreApplication>
#include <QThread>
#include <cstdio>

#include "burst_text.h"

#include "app_state/app_state.h"
#include "models/futures.h"
#include "store/folder_lock.h"
#include "templates/templates.h"

using namespace kestrova;

void applySave(Project& project, int n) {
    project.name = "save " + QString::number(n);
    project.notes = QString(n, QChar(u'a' + n % 26));
    while (static_cast<int>(project.areas[0].structures.size()) < n / 10) {
        Structure& s = project.areas[0].structures.append(Structure{});
        s.name = "S" + QString::number(project.areas[0].structures.size());
    }
}

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QString root = app.arguments().value(1);
    auto lock = FolderLock::tryAcquire(root);
    if (!lock) return 3;
    auto state = AppState::load(openStoreAt(root), builtInTemplates());
    if (state->projects().empty()) {
        auto project = std::make_unique<Project>();
        project->areas.append(Area{});
        applySave(*project, 0);
        await(state->addProject(std::move(project)));
    }
    Project& project = state->projects()[0];
    if (app.arguments().value(2) == "burst") {
        if (project.structures().empty()) project.areas[0].structures.append(Structure{});
        await(state->saveProject(project));
        Structure& typedIn = *project.structures()[0];
        std::fputs("saving\n", stdout);
        std::fflush(stdout);
        for (qsizetype k = 1; k <= kBurstText.size(); ++k) {
            typedIn.notes = kBurstText.left(k);
            AppState::unawaited(state->saveStructure(project, typedIn));
        }
        await(state->store().whenIdle());
        std::fputs("stored\n", stdout);
        std::fflush(stdout);
        for (;;) QThread::sleep(1);
    }
    int n = project.name.mid(5).toInt();
    std::fputs("saving\n", stdout);  // the parent kills from now on
    std::fflush(stdout);
    for (;;) {
        applySave(project, ++n);
        auto saved = state->saveProject(project);
        if (n % 7 == 0) await(saved);  // now and then a save that is waited for
    }
}
