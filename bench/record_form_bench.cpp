// The record screen in an offscreen window: the UI thread's time per keystroke in a number
// field of a job of about 1 MB and of about 10 MB (beside the time of one serialisation of
// each job), the stored document after a burst of typing, and the time to open a form of 200
// blocks.
#include <benchmark/benchmark.h>

#include <QtQml/qqmlextensionplugin.h>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app_state/app_state.h"
#include "calc/answers.h"
#include "job_generator.h"
#include "main/app_scope.h"
#include "main/startup.h"
#include "models/futures.h"
#include "screens/record_screen/record_controller.h"
#include "screens/screens.h"
#include "serialisation_baseline.h"
#include "store/store.h"
#include "templates/templates.h"

Q_IMPORT_QML_PLUGIN(KestrovaPlugin)

namespace kestrova {
namespace {

// A job of at least so many MB, as generated for the benchmarks.
Project jobOfMegabytes(int megabytes = 1) {
    return bench::generateJobOfAtLeast(static_cast<std::size_t>(megabytes) << 20, {1, 10, 0, 1});
}

// The program over a data folder in a temporary place, with the record screen of one entry in
// an offscreen window.
struct Program {
    QTemporaryDir dir;
    std::shared_ptr<Store> store = openStoreAt(dir.path());
    std::unique_ptr<AppState> state = AppState::load(store, builtInTemplates());
    AppScope scope{*state, windowServices(), screens::home};
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> page;
    RecordController* screen = nullptr;

    Program() {
        prepareEngine(engine);
        // Tall enough that the crack width block is made: the form makes only what is in view.
        window.resize(1280, 2000);
    }
    ~Program() {
        page.reset();
        await(store->whenIdle());
    }

    Project& add(Project project) {
        auto owned = std::make_unique<Project>(std::move(project));
        Project& added = *owned;
        await(state->addProject(std::move(owned)));
        return added;
    }
    // Makes the page of the entry's record screen and shows it.
    void open(Project& project, Structure& structure, TestRecord& record) {
        auto controller = std::make_unique<RecordController>(scope, project, structure, record);
        screen = controller.get();
        // As when the record screen is opened over it: the home screen is hidden.
        scope.navigator()->root()->setShown(false);
        screen->setShown(true);
        page.reset(createItem(engine, "screens/record_screen/RecordScreen.qml",
                              {{"controller", QVariant::fromValue(screen)}}));
        controller.release()->setParent(page.get());
        page->setParentItem(window.contentItem());
        page->setSize(window.size());
        window.show();
        QCoreApplication::processEvents();
    }
    // One key into the window; returns once the screen has shown the change.
    void key(Qt::Key key, const QString& text) {
        const int before = screen->refreshCount();
        QTest::sendKeyEvent(QTest::Press, &window, key, text, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, &window, key, text, Qt::NoModifier);
        while (screen->refreshCount() == before) QCoreApplication::processEvents();
    }
};

// The number field of the crack width of the first crack entry, with the keyboard in it.
struct CrackWidth {
    Program program;
    Project& job;
    Structure* structure = nullptr;
    TestRecord* record = nullptr;
    QQuickItem* editor = nullptr;

    explicit CrackWidth(int megabytes = 1) : job(program.add(jobOfMegabytes(megabytes))) {
        for (Structure* s : job.structures()) {
            const std::vector<TestRecord*> cracks = s->recordsFor("cracking");
            if (cracks.empty()) continue;
            structure = s;
            record = cracks.front();
            break;
        }
        record->complete = false;
        program.open(job, *structure, *record);
        // The list's blocks are its items' children, not QObject children of the page; they are
        // made once the window has laid the list out.
        QElapsedTimer waited;
        waited.start();
        while (!editor && waited.elapsed() < 5000) {
            QCoreApplication::processEvents();
            editor = findEditor(program.page.get());
        }
        if (!editor) throw std::runtime_error("no crack width field");
        // Keys reach the field only once the window is shown and has the focus.
        if (!QTest::qWaitForWindowExposed(&program.window))
            throw std::runtime_error("the window is not shown");
        program.window.requestActivate();
        editor->forceActiveFocus();
        waited.restart();
        while (!editor->hasActiveFocus() && waited.elapsed() < 5000)
            QCoreApplication::processEvents();
        if (!editor->hasActiveFocus()) throw std::runtime_error("the crack width takes no keys");
    }
    static QQuickItem* findEditor(QQuickItem* item) {
        if (item->inherits("QQuickTextField") && widthField(item)) return item;
        for (QQuickItem* child : item->childItems())
            if (QQuickItem* found = findEditor(child)) return found;
        return nullptr;
    }
    // Whether the field is the crack width's: its form block is the "width" block.
    static bool widthField(QQuickItem* item) {
        for (QQuickItem* up = item; up; up = up->parentItem())
            if (up->property("blockId").toString() == "width") return true;
        return false;
    }
};

void BM_SerialiseJob(benchmark::State& state) {
    bench::serialiseEachIteration(state, jobOfMegabytes(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_SerialiseJob)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// One keystroke in the number field: the key, the answer stored, the job saved (serialised
// and handed to the store) and the screen refreshed once, all on the UI thread.
void BM_KeystrokeInNumberField(benchmark::State& state) {
    CrackWidth crack(static_cast<int>(state.range(0)));
    bool typed = false;
    for (auto _ : state) {
        if (typed)
            crack.program.key(Qt::Key_Backspace, QString());
        else
            crack.program.key(Qt::Key_7, QStringLiteral("7"));
        typed = !typed;
    }
    state.counters["docBytes"] = static_cast<double>(projectDocumentText(crack.job).size());
}
BENCHMARK(BM_KeystrokeInNumberField)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// A burst of 40 keys as fast as they come, then the store left to finish: the document on disk
// must hold the last text typed.
void BM_BurstThenStoredDocument(benchmark::State& state) {
    CrackWidth crack;
    const QString docName = "project_" + crack.job.id;
    // The entry holds a width already: the field starts empty.
    QMetaObject::invokeMethod(crack.editor, "selectAll");
    crack.program.key(Qt::Key_Backspace, QString());
    int round = 0;
    for (auto _ : state) {
        // 40 keys of one number: "1.", "2.", ... then digits.
        QString text = QString::number(++round) + QLatin1Char('.');
        while (text.size() < 40) text += QString::number(text.size() % 10);
        for (const QChar c : text) {
            const auto key = Qt::Key(c.unicode());
            QTest::sendKeyEvent(QTest::Press, &crack.program.window, key, QString(c),
                                Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, &crack.program.window, key, QString(c),
                                Qt::NoModifier);
            // Keys arrive through the event loop, as fast as it turns.
            QCoreApplication::processEvents();
        }
        await(crack.program.store->whenIdle());
        state.PauseTiming();
        const std::optional<QByteArray> document = await(crack.program.store->readDoc(docName));
        if (!document) {
            state.SkipWithError("no stored document");
            break;
        }
        const Project stored = projectFromDocument(document->toStdString());
        const TestRecord* saved = nullptr;
        for (Structure* s : stored.structures())
            for (const TestRecord& r : s->records)
                if (r.id == crack.record->id) saved = &r;
        const Json* width = saved ? memberOf(saved->values(), std::string("width")) : nullptr;
        if (!width || !width->is_number() || width->get<double>() != text.toDouble() ||
            saved->values() != crack.record->values()) {
            state.SkipWithError("the stored document does not hold the last text typed");
            break;
        }
        // Empty the field for the next round.
        crack.record->values().erase("width");
        for (int i = 0; i < 40; ++i) crack.program.key(Qt::Key_Backspace, QString());
        state.ResumeTiming();
    }
    state.counters["storedLastText"] = 1;
}
BENCHMARK(BM_BurstThenStoredDocument)->Unit(benchmark::kMillisecond)->Iterations(5);

// A test of 200 blocks, 20 of every kind.
TestTemplate twoHundredBlocks() {
    TestTemplate tmpl;
    tmpl.id = "custom_long";
    tmpl.name = "Long form";
    std::vector<Block> every;
    for (const TestTemplate& t : builtInTemplates())
        for (const Block& b : t.blocks) {
            bool seen = false;
            for (const Block& e : every) seen = seen || e.kind == b.kind;
            if (!seen) every.push_back(b);
        }
    Block instruction(BlockKind::instruction, "note");
    instruction.help = "Clean the face before measuring.";
    every.push_back(instruction);
    for (int copy = 0; copy < 20; ++copy)
        for (Block b : every) {
            b.id += QStringLiteral("_") + QString::number(copy);
            tmpl.blocks.push_back(std::move(b));
        }
    return tmpl;
}

// The form blocks made under an item (the list's delegates are its items' children).
int countBlocks(QQuickItem* item) {
    int made = item->property("blockId").isValid() && item->property("spaceAbove").isValid();
    for (QQuickItem* child : item->childItems()) made += countBlocks(child);
    return made;
}

// From making the page to its first frame drawn.
void BM_OpenTwoHundredBlockForm(benchmark::State& state) {
    Program program;
    Project& job = program.add(Project{});
    Structure& structure = job.areas.append(Area{}).structures.append(Structure{});
    await(program.state->saveTemplate(twoHundredBlocks()));
    const TestTemplate* tmpl = program.state->templates().value("custom_long");
    TestRecord& record = program.state->newRecord(job, structure, *tmpl);
    int made = 0;
    for (auto _ : state) {
        program.open(job, structure, record);
        program.window.grabWindow();
        state.PauseTiming();
        made = countBlocks(program.page.get());
        program.page.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["blocks"] = static_cast<double>(tmpl->blocks.size());
    state.counters["blocksMade"] = made;
}
BENCHMARK(BM_OpenTwoHundredBlockForm)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kestrova

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
