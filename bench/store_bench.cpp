// Writing and reading back a project document of about 1 MB, and what a burst of saves costs.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <vector>

#include "models/models.h"
#include "store/store.h"

namespace {

using namespace kestrova;

// A project whose document is about `targetBytes` long: areas of structures with records.
Project projectOfSize(std::size_t targetBytes) {
    Project p;
    p.name = "Benchmark job";
    int n = 0;
    // Grows the job a whole area of 20 structures at a time and reserialises everything after each
    // area, so the document ends at or just past targetBytes, overshooting by at most one area.
    while (projectDocumentText(p).size() < targetBytes) {
        Area& area = p.areas.append(Area{});
        // n counts the areas, so they are named "Area 1", "Area 2" and so on in order.
        area.name = "Area " + QString::number(++n);
        for (int s = 0; s < 20; ++s) {
            Structure& st = area.structures.append(Structure{});
            st.name = "P" + QString::number(s);
            st.plan.append(PlanEntry{"cracking", PlanDecision::todo, ""});
            // Three cracking records per structure, each parsed from the same values and given one
            // photo of its own.
            for (int r = 0; r < 3; ++r) {
                TestRecord& rec = st.records.append(TestRecord{});
                rec.templateId = "cracking";
                rec.values() = Json::parse(R"({"width":0.35,"length":1200,"pattern":"Map",
                    "notes":"Fine map cracking over the north face, no staining.",
                    "readings":[32,34,35,31,30,36,33,34,35,32]})");
                Photo& photo = st.photos.append(Photo{});
                photo.fileId = newId();
                // Ties the photo to the record it was taken for through the record's id.
                photo.recordId = rec.id;
            }
        }
    }
    return p;
}

void BM_WriteProjectDocument(benchmark::State& state) {
    QTemporaryDir dir;
    auto store = openStoreAt(dir.path());
    const Project project = projectOfSize(1 << 20);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = projectDocumentText(project);
        bytes = text.size();
        // Waiting inside the timed loop makes each iteration cost one serialisation plus the
        // store's whole write of the document.
        store->writeDoc("project_" + project.id, QByteArray::fromStdString(text)).waitForFinished();
    }
    state.counters["docBytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WriteProjectDocument)->Unit(benchmark::kMillisecond);

void BM_ReadProjectDocument(benchmark::State& state) {
    QTemporaryDir dir;
    auto store = openStoreAt(dir.path());
    const Project project = projectOfSize(1 << 20);
    // Written once, outside the timing, so each iteration measures only the read and the parse
    // back into a Project.
    store
        ->writeDoc("project_" + project.id, QByteArray::fromStdString(projectDocumentText(project)))
        .waitForFinished();
    for (auto _ : state) {
        const auto bytes = store->readDoc("project_" + project.id).result();
        const Project back =
            projectFromDocument(std::string_view(bytes->constData(), bytes->size()));
        benchmark::DoNotOptimize(back.areas.size());
    }
}
BENCHMARK(BM_ReadProjectDocument)->Unit(benchmark::kMillisecond);

// 1,000 saves of one 1 MB document without waiting, as typing does; counts the real writes.
void BM_BurstOfSaves(benchmark::State& state) {
    QTemporaryDir dir;
    const Project project = projectOfSize(1 << 20);
    const QByteArray text = QByteArray::fromStdString(projectDocumentText(project));
    double writes = 0;
    for (auto _ : state) {
        // A new store each iteration, so the writes counter read after its futures finish counts
        // this burst's 1,000 requests alone.
        auto store = openStoreAt(dir.path());
        std::vector<QFuture<void>> futures;
        futures.reserve(1000);
        // All 1,000 writes of one name are queued before any is waited on; diskWrites shows how
        // many of them became real writes.
        for (int i = 0; i < 1000; ++i) futures.push_back(store->writeDoc("project_x", text));
        for (auto& f : futures) f.waitForFinished();
        writes = static_cast<double>(store->counters().docWrites);
    }
    // Holds the count from the last of the three iterations.
    state.counters["diskWrites"] = writes;
}
BENCHMARK(BM_BurstOfSaves)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
