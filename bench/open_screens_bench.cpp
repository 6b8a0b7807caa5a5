// Opening screens of a job of 10 MB read from the disk, as after a start: from the push to the
// first frame that shows the project screen, the screen of its largest structure, and the
// largest record of that structure. Each opening starts from a state loaded anew, so that it
// pays for whatever a first look at the job costs.
#include <benchmark/benchmark.h>

#include <QtQml/qqmlextensionplugin.h>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "app_state/app_state.h"
#include "job_generator.h"
#include "main/app_scope.h"
#include "main/startup.h"
#include "models/futures.h"
#include "screens/project_screen/project_screen.h"
#include "screens/screens.h"
#include "store/store.h"
#include "templates/templates.h"

Q_IMPORT_QML_PLUGIN(KestrovaPlugin)

namespace {

using namespace kestrova;

QString dataFolder() {
    static QTemporaryDir dir;
    static const QString path = [] {
        auto store = openStoreAt(dir.path());
        const Project job = bench::generateJobOfAtLeast(10u << 20, {5, 20, 0, 7});
        await(store->writeDoc("project_" + job.id,
                              QByteArray::fromStdString(projectDocumentText(job))));
        return dir.path();
    }();
    return path;
}

// The program over the folder, in a window at 1280x720.
struct Program {
    std::shared_ptr<FileStore> store = openStoreAt(dataFolder());
    std::unique_ptr<AppState> state = AppState::load(store, builtInTemplates(), FolderUse::read);
    std::unique_ptr<AppScope> scope =
        std::make_unique<AppScope>(*state, windowServices(), screens::home);
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> root;
    bool swapped = false;

    Program() {
        prepareEngine(engine);
        window.resize(1280, 720);
        root.reset(createRoot(engine, *scope));
        root->setParentItem(window.contentItem());
        root->setSize(QSizeF(1280, 720));
        window.show();
        QObject::connect(&window, &QQuickWindow::frameSwapped, [this] { swapped = true; });
        waitForFrame();
    }
    void waitForFrame() {
        swapped = false;
        window.update();
        while (!swapped) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    Project& job() { return state->projects()[0]; }
    Structure& largestStructure() {
        Structure* largest = nullptr;
        for (Structure* s : job().structures())
            if (!largest || s->records.size() > largest->records.size()) largest = s;
        return *largest;
    }
    TestRecord& largestRecord(Structure& structure) {
        TestRecord* largest = nullptr;
        for (TestRecord& r : structure.records)
            if (!largest || r.values().size() > largest->values().size()) largest = &r;
        return *largest;
    }
};

void openEach(benchmark::State& state,
              const std::function<std::unique_ptr<ScreenController>(Program&)>& screen) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto program = std::make_unique<Program>();
        auto controller = screen(*program);
        bytes = projectDocumentText(program->job()).size();
        state.ResumeTiming();
        program->scope->navigator()->push(std::move(controller));
        program->waitForFrame();
        state.PauseTiming();
        program.reset();
        state.ResumeTiming();
    }
    state.counters["jobMB"] = static_cast<double>(bytes) / 1e6;
}

void BM_OpenProjectScreen10MB(benchmark::State& state) {
    openEach(state, [](Program& p) { return screens::project(*p.scope, p.job()); });
}
BENCHMARK(BM_OpenProjectScreen10MB)->Unit(benchmark::kMillisecond)->Iterations(5);

// The project screen's controller alone: its rows worked out, answers read for the first time.
void BM_ProjectRows10MB(benchmark::State& state) {
    int rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto program = std::make_unique<Program>();
        state.ResumeTiming();
        ProjectScreen screen(*program->scope, program->job());
        screen.setShown(true);
        rows = screen.rows()->rowCount();
        state.PauseTiming();
        program.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_ProjectRows10MB)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_OpenStructureScreen10MB(benchmark::State& state) {
    openEach(state, [](Program& p) {
        return screens::structure(*p.scope, p.job(), p.largestStructure());
    });
}
BENCHMARK(BM_OpenStructureScreen10MB)->Unit(benchmark::kMillisecond)->Iterations(5);

// The record's answers are looked at to choose it: only this record's are read before the push.
void BM_OpenRecord10MB(benchmark::State& state) {
    openEach(state, [](Program& p) {
        Structure& structure = p.largestStructure();
        return screens::record(*p.scope, p.job(), structure, p.largestRecord(structure));
    });
}
BENCHMARK(BM_OpenRecord10MB)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
