// General photos of a structure at desktop scale:
// - BM_AddDroppedPhotos: 50 files of about 4 MB dropped on a structure, read, checked and
//   stored one after another as the structure screen does; the time until all are stored and
//   the growth of the process's resident memory at its peak, beside the photo cache's bound.
// - BM_ThumbnailsOf60LargePhotos: the 72-pixel thumbnails of 60 photos of 4000 x 3000 asked for
//   at once, as the screen's thumbnails do, with cold caches; the time until all are shown and
//   the longest time the asking thread's event loop did not turn (a 2 ms timer's longest gap).
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <memory>

#include "app_state/app_state.h"
#include "job_generator.h"
#include "models/futures.h"
#include "store/store.h"
#include "templates/templates.h"
#include "widgets/photo_files.h"
#include "widgets/photo_thumb.h"

namespace {

using namespace kestrova;

double megabytes(qint64 bytes) {
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

// The process's resident memory now.
qint64 residentBytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}

// A data folder with the example job loaded.
struct Folder {
    QTemporaryDir dir;
    std::unique_ptr<AppState> state;
    Project* project = nullptr;
    Structure* structure = nullptr;

    Folder() {
        state = AppState::load(std::make_shared<FileStore>(dir.path()), builtInTemplates(),
                               FolderUse::write);
        auto job = std::make_unique<Project>();
        project = job.get();
        Area& area = job->areas.append(Area{});
        structure = &area.structures.append(Structure{});
        structure->name = "P1";
        await(state->addProject(std::move(job)));
    }
};

// Fifty files of about 4 MB: five different photos, each written ten times.
const QStringList& droppedFiles() {
    static QTemporaryDir dir;
    static const QStringList paths = [] {
        QStringList out;
        QByteArray photos[5];
        for (std::uint32_t i = 0; i < 5; ++i) photos[i] = bench::makeSitePhoto(7'300'000, i + 1);
        for (int i = 0; i < 50; ++i) {
            out.append(dir.filePath(QStringLiteral("IMG_%1.jpg").arg(1000 + i)));
            QFile file(out.back());
            file.open(QIODevice::WriteOnly);
            file.write(photos[i % 5]);
        }
        return out;
    }();
    return paths;
}

void BM_AddDroppedPhotos(benchmark::State& state) {
    const QStringList& paths = droppedFiles();
    qint64 dropped = 0;
    for (const QString& path : paths) dropped += QFileInfo(path).size();
    qint64 peakGrowth = 0;
    qint64 cacheBudget = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto folder = std::make_unique<Folder>();
        await(folder->state->store().whenIdle());
        const qint64 before = residentBytes();
        qint64 peak = before;
        QTimer sampler;
        QObject::connect(&sampler, &QTimer::timeout,
                         [&peak] { peak = std::max(peak, residentBytes()); });
        sampler.start(5);
        state.ResumeTiming();

        AppState& app = *folder->state;
        const QStringList refused =
            await(addPhotoFiles(&app, paths, [&app, &folder](const QByteArray& bytes) {
                return app.addPhoto(*folder->project, *folder->structure, bytes).then([](Photo*) {
                });
            }));
        await(app.store().whenIdle());

        state.PauseTiming();
        sampler.stop();
        peak = std::max(peak, residentBytes());
        peakGrowth = std::max(peakGrowth, peak - before);
        cacheBudget = app.photoCache().budget();
        if (!refused.isEmpty() || folder->structure->photos.size() != 50)
            state.SkipWithError("not every photo was stored");
        folder.reset();
        state.ResumeTiming();
    }
    state.counters["dropped_MB"] = megabytes(dropped);
    state.counters["peak_growth_MB"] = megabytes(peakGrowth);
    state.counters["cache_bound_MB"] = megabytes(cacheBudget);
}
BENCHMARK(BM_AddDroppedPhotos)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseRealTime();

void BM_ThumbnailsOf60LargePhotos(benchmark::State& state) {
    static const QByteArray photo = bench::makeSitePhoto(12'000'000, 7);  // 4000 x 3000
    qint64 longestGap = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto folder = std::make_unique<Folder>();
        QStringList fileIds;
        for (int i = 0; i < 60; ++i) {
            fileIds.append(QStringLiteral("photo-%1").arg(i));
            await(folder->state->putPhotoFile(fileIds.back(), photo));
        }
        // Cold: nothing of them held in memory.
        for (const QString& id : fileIds) folder->state->photoCache().remove(id);
        QElapsedTimer sinceTick;
        qint64 gap = 0;
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout,
                         [&] { gap = std::max(gap, sinceTick.restart()); });
        state.ResumeTiming();

        ticker.start(2);
        sinceTick.start();
        std::vector<QFuture<QImage>> thumbnails;
        for (const QString& id : fileIds)
            thumbnails.push_back(loadThumbnail(*folder->state, id, {72, 72}));
        int shown = 0;
        for (QFuture<QImage>& thumbnail : thumbnails) shown += !await(thumbnail).isNull();
        gap = std::max(gap, sinceTick.elapsed());

        state.PauseTiming();
        ticker.stop();
        longestGap = std::max(longestGap, gap);
        if (shown != 60) state.SkipWithError("not every thumbnail was decoded");
        folder.reset();
        state.ResumeTiming();
    }
    state.counters["photo_MB"] = megabytes(photo.size());
    state.counters["longest_ui_gap_ms"] = static_cast<double>(longestGap);
}
BENCHMARK(BM_ThumbnailsOf60LargePhotos)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
