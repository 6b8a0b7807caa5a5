// The project screen on large jobs: one key in "Project name" of a 1 MB job beside one
// serialisation of that job, the disk writes of a burst of 200 keys, and opening the screen of
// a job of 1,000 structures (the controller alone, and the page in a window up to its first
// frame).
#include <benchmark/benchmark.h>

#include <QtQml/qqmlextensionplugin.h>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <memory>

#include "app_state/app_state.h"
#include "job_generator.h"
#include "main/app_scope.h"
#include "main/startup.h"
#include "models/futures.h"
#include "screens/project_screen/project_screen.h"
#include "screens/screens.h"
#include "serialisation_baseline.h"
#include "store/store.h"
#include "templates/templates.h"

Q_IMPORT_QML_PLUGIN(KestrovaPlugin)

namespace {

using namespace kestrova;

// The program's state and scope over a data folder of its own.
struct Program {
    QTemporaryDir dir;
    std::shared_ptr<FileStore> store = openStoreAt(dir.path());
    std::unique_ptr<AppState> state = AppState::load(store, builtInTemplates(), FolderUse::write);
    std::unique_ptr<AppScope> scope =
        std::make_unique<AppScope>(*state, windowServices(), screens::home);

    Project& add(Project project) {
        auto owned = std::make_unique<Project>(std::move(project));
        Project& added = *owned;
        await(state->addProject(std::move(owned)));
        return added;
    }
    // Shows the project screen as the navigator does; gives its controller.
    ProjectScreen& show(Project& project) {
        auto screen = std::make_unique<ProjectScreen>(*scope, project);
        ProjectScreen& shown = *screen;
        scope->navigator()->push(std::move(screen));
        return shown;
    }
};

// A generated job of at least 1 MB: every structure plans and holds every built-in test.
Project megabyteJob() {
    return bench::generateJobOfAtLeast(1u << 20, {5, 10, 2, 3});
}

// 50 areas of 20 structures, each planning the usual five tests with their records filled in.
Project thousandStructures() {
    const QStringList usual = {"safety", "photos", "geometry", "cracking", "surface"};
    Project job = bench::generateJob({50, 20, 2, 5});
    job.plan = usual;
    for (Structure* structure : job.structures()) {
        OwnedList<PlanEntry> plan;
        for (const PlanEntry& entry : structure->plan)
            if (usual.contains(entry.templateId)) plan.append(entry);
        structure->plan = std::move(plan);
        OwnedList<TestRecord> records;
        for (const TestRecord& record : structure->records)
            if (usual.contains(record.templateId)) records.append(record);
        structure->records = std::move(records);
    }
    return job;
}

void BM_SerialiseJob1MB(benchmark::State& state) {
    bench::serialiseEachIteration(state, megabyteJob());
}
BENCHMARK(BM_SerialiseJob1MB)->Unit(benchmark::kMillisecond);

// The UI thread's work for one key: the edit, the save (stamp, notify, serialise) and the
// screen's refresh that follows it. The disk write runs on the store's thread, waited for
// outside the timing.
void BM_KeyInProjectName1MB(benchmark::State& state) {
    Program program;
    Project& job = program.add(megabyteJob());
    ProjectScreen& screen = program.show(job);
    screen.flush();
    QString name = job.name;
    for (auto _ : state) {
        name += QChar(char16_t(u'a' + name.size() % 26));
        screen.setField(0, name);
        screen.flush();
        state.PauseTiming();
        await(program.store->whenIdle());
        state.ResumeTiming();
    }
    state.counters["rows"] = screen.rows()->rowCount();
}
BENCHMARK(BM_KeyInProjectName1MB)->Unit(benchmark::kMillisecond);

// A burst of 200 keys as the window delivers them, each followed by a turn of the event loop:
// how many times the document is written.
void BM_BurstOf200Keys1MB(benchmark::State& state) {
    Program program;
    Project& job = program.add(megabyteJob());
    ProjectScreen& screen = program.show(job);
    screen.flush();
    await(program.store->whenIdle());
    const auto before = program.store->counters().docWrites;
    QString name;
    for (auto _ : state) {
        for (int key = 0; key < 200; ++key) {
            name += QChar('a' + key % 26);
            screen.setField(0, name);
            QCoreApplication::processEvents();
        }
        await(program.store->whenIdle());
    }
    const double bursts = static_cast<double>(state.iterations());
    state.counters["writesPerBurst"] =
        static_cast<double>(program.store->counters().docWrites - before) / bursts;
}
BENCHMARK(BM_BurstOf200Keys1MB)->Unit(benchmark::kMillisecond)->Iterations(5);

// The controller's first refresh: every row of 1,000 structures worked out.
void BM_ProjectRows1000Structures(benchmark::State& state) {
    Program program;
    Project& job = program.add(thousandStructures());
    int rows = 0;
    for (auto _ : state) {
        ProjectScreen screen(*program.scope, job);
        screen.setShown(true);
        rows = screen.rows()->rowCount();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_ProjectRows1000Structures)->Unit(benchmark::kMillisecond);

// Opening the screen in the program's window: from the push to the first frame that shows it.
void BM_OpenProjectScreen1000Structures(benchmark::State& state) {
    Program program;
    Project& job = program.add(thousandStructures());
    QQmlEngine engine;
    prepareEngine(engine);
    QQuickWindow window;
    window.resize(1280, 720);
    std::unique_ptr<QQuickItem> root(createRoot(engine, *program.scope));
    root->setParentItem(window.contentItem());
    root->setSize(QSizeF(1280, 720));
    window.show();
    bool swapped = false;
    QObject::connect(&window, &QQuickWindow::frameSwapped, [&swapped] { swapped = true; });
    const auto waitForFrame = [&] {
        swapped = false;
        window.update();
        while (!swapped) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    };
    waitForFrame();
    Navigator& navigator = *program.scope->navigator();
    for (auto _ : state) {
        navigator.push(std::make_unique<ProjectScreen>(*program.scope, job));
        waitForFrame();
        state.PauseTiming();
        navigator.close(navigator.top());
        while (navigator.depth() > 0) QCoreApplication::processEvents();
        for (int i = 0; i < 3; ++i) waitForFrame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenProjectScreen1000Structures)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
