// Start-up over 100 generated jobs of about 1 MB: the program's load of every project document
// against the floor of a bare parse of the same files by the fast parser, every value visited
// and nothing kept. Also the memory the loaded jobs hold per byte of document.
#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtConcurrent/QtConcurrentMap>
#include <atomic>
#include <fstream>
#include <memory>

#include "app_state/app_state.h"
#include "store/store.h"
#include "templates/templates.h"

namespace {

using namespace kestrova;

constexpr int kJobs = 100;

struct Folder {
    QTemporaryDir dir;
    QStringList files;
    qint64 bytes = 0;
};

// Made by the generator in a process of its own, so that none of its memory is held here when
// the load's memory is measured.
const Folder& folder() {
    static const std::unique_ptr<Folder> made = [] {
        auto f = std::make_unique<Folder>();
        const QString generator = QCoreApplication::applicationDirPath() + "/generate-jobs";
        if (QProcess::execute(generator,
                              {f->dir.path(), QString::number(kJobs), "6", "20", "0", "0"}) != 0)
            qFatal("could not run %s", qPrintable(generator));
        for (const QFileInfo& info : QDir(f->dir.path() + "/data").entryInfoList({"*.json"})) {
            f->files << info.absoluteFilePath();
            f->bytes += info.size();
        }
        return f;
    }();
    return *made;
}

std::size_t visit(simdjson::dom::element value) {
    std::size_t count = 1;
    switch (value.type()) {
        case simdjson::dom::element_type::ARRAY:
            for (simdjson::dom::element item : value.get_array()) count += visit(item);
            break;
        case simdjson::dom::element_type::OBJECT:
            for (simdjson::dom::key_value_pair member : value.get_object()) {
                benchmark::DoNotOptimize(member.key.size());
                count += visit(member.value);
            }
            break;
        case simdjson::dom::element_type::STRING:
            benchmark::DoNotOptimize(value.get_string().value().size());
            break;
        default:
            break;
    }
    return count;
}

std::size_t parseAndWalk(const QString& path) {
    thread_local simdjson::dom::parser parser;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return 0;
    const QByteArray bytes = file.readAll();
    simdjson::dom::element root;
    if (parser.parse(bytes.constData(), static_cast<std::size_t>(bytes.size())).get(root)) return 0;
    return visit(root);
}

// Both on every core, as the program reads its documents.
void BM_BareParseAndWalk(benchmark::State& state) {
    const Folder& f = folder();
    for (auto _ : state) {
        std::atomic<std::size_t> values = 0;
        QtConcurrent::blockingMap(f.files,
                                  [&](const QString& path) { values += parseAndWalk(path); });
        benchmark::DoNotOptimize(values.load());
    }
    state.counters["docMB"] = static_cast<double>(f.bytes) / 1e6;
}
BENCHMARK(BM_BareParseAndWalk)->Unit(benchmark::kMillisecond)->UseRealTime();

long residentBytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

void BM_LoadEveryJob(benchmark::State& state) {
    const Folder& f = folder();
    // Measured on the process's first load, before the allocator holds freed pages to reuse.
    static double perByte = 0;
    for (auto _ : state) {
        const long before = residentBytes();
        auto app = AppState::load(openStoreAt(f.dir.path()), builtInTemplates(), FolderUse::read);
        const long after = residentBytes();
        if (perByte == 0)
            perByte = static_cast<double>(after - before) / static_cast<double>(f.bytes);
        benchmark::DoNotOptimize(app->projects().size());
        state.PauseTiming();
        app.reset();
        state.ResumeTiming();
    }
    state.counters["memPerDocByte"] = perByte;
}
BENCHMARK(BM_LoadEveryJob)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    folder();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
