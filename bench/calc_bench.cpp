// Result lines and plan counts over every record of a large job: 1,000 structures, each with
// the records of five test forms that between them use every kind of block.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "calc/calc.h"
#include "models/models.h"

namespace {

using namespace kestrova;

// Only kind, id, label and unit are set here; callers set flags, bands, options and other fields
// on the returned copy.
Block blockOf(BlockKind kind, const QString& id, const QString& label, const QString& unit = {}) {
    Block b(kind, id);
    b.label = label;
    b.unit = unit;
    return b;
}

ColumnDef columnOf(CellKind kind, const QString& id, const QString& label,
                   const QStringList& options = {}, const QString& unit = {}) {
    ColumnDef c(kind, id);
    c.label = label;
    c.options = options;
    c.unit = unit;
    return c;
}

TestTemplate templateOf(const QString& id, std::vector<Block> blocks) {
    TestTemplate t;
    t.id = id;
    t.name = id;
    t.blocks = std::move(blocks);
    return t;
}

// Five forms, in this order: safety, cover, cracking, rebound and surface. Job relies on this
// order when it treats plan[1] as the cover test.
std::vector<TestTemplate> forms() {
    std::vector<TestTemplate> out;

    std::vector<Block> safety = {blockOf(BlockKind::header, "h", "Access"),
                                 blockOf(BlockKind::instruction, "i", "Before starting")};
    // Eight questions, q0 to q7, each required and each with flagAnswer "N".
    for (int q = 0; q < 8; ++q) {
        Block b = blockOf(BlockKind::yesNoNa, "q" + QString::number(q),
                          "Hazard " + QString::number(q) + " controlled?");
        b.flagAnswer = "N";
        b.required = true;
        safety.push_back(b);
    }
    safety.push_back(blockOf(BlockKind::text, "notes", "Notes"));
    out.push_back(templateOf("safety", safety));

    std::vector<Block> cover;
    // Each of the three parts gets a header, a cover depth whose minimum depends on exposure class
    // (B1 gives 40 mm), and a bar size flagged below 10 or above 40.
    for (const char* part : {"Beam", "Column", "Wall"}) {
        cover.push_back(blockOf(BlockKind::header, QString("h") + part, part));
        Block b = blockOf(BlockKind::number, QString("c") + part, "Cover", "mm");
        b.minByExposure = {{"A1", 20}, {"A2", 30}, {"B1", 40}, {"B2", 45}, {"C1", 50}};
        cover.push_back(b);
        Block d = blockOf(BlockKind::number, QString("d") + part, "Bar size", "mm");
        d.flagBelow = 10;
        d.flagAbove = 40;
        cover.push_back(d);
    }
    cover.push_back(blockOf(BlockKind::photo, "ph", "Cover meter screen"));
    out.push_back(templateOf("cover", cover));

    Block width = blockOf(BlockKind::number, "width", "Crack width", "mm");
    // Bands rise by upper bound; the last has no bound and takes everything above 0.5. Only that
    // band has its third field set to true.
    width.bands = {Band{0.2, "Minor (< 0.2 mm)", false}, Band{0.5, "Moderate (0.2-0.5 mm)", false},
                   Band{std::nullopt, "Major (> 0.5 mm)", true}};
    Block pattern = blockOf(BlockKind::choice, "pattern", "Pattern");
    pattern.options = {"Map", "Longitudinal", "Transverse", "Diagonal"};
    Block causes = blockOf(BlockKind::multi, "causes", "Likely causes");
    causes.options = {"Shrinkage", "Corrosion", "Settlement", "Overload", "Thermal"};
    out.push_back(
        templateOf("cracking", {width, blockOf(BlockKind::number, "length", "Length", "mm"),
                                pattern, causes, blockOf(BlockKind::text, "notes", "Notes"),
                                blockOf(BlockKind::photo, "ph", "Crack photo")}));

    std::vector<Block> rebound;
    for (int loc = 0; loc < 3; ++loc) {
        rebound.push_back(blockOf(BlockKind::header, "h" + QString::number(loc),
                                  "Location " + QString::number(loc + 1)));
        Block r = blockOf(BlockKind::readings, "r" + QString::number(loc), "Rebound number");
        // The middle location uses median and the other two use astmC805, so both series
        // calculations are run.
        r.calc = loc == 1 ? SeriesCalc::median : SeriesCalc::astmC805;
        r.readingsCount = 10;
        r.flagBelow = 25;
        r.bands = {Band{30, "Poor", true}, Band{40, "Fair", false},
                   Band{std::nullopt, "Good", false}};
        rebound.push_back(r);
    }
    out.push_back(templateOf("rebound", rebound));

    Block table = blockOf(BlockKind::table, "defects", "Surface defects");
    table.columns = {
        columnOf(CellKind::choice, "sev", "Severity", {"Minor", "Moderate", "Major"}),
        columnOf(CellKind::yesNoNa, "act", "Active"),
        columnOf(CellKind::check, "st", "Staining"),
        columnOf(CellKind::number, "area", "Area", {}, "m²"),
        columnOf(CellKind::text, "note", "Note"),
    };
    // Six fixed rows. allowAddRows lets answers() append an extra added row to each table value.
    table.rows = {"Spalling",      "Honeycombing", "Delamination",
                  "Efflorescence", "Scaling",      "Exposed steel"};
    table.allowAddRows = true;
    Block hollow = blockOf(BlockKind::choice, "tap", "Tap test");
    hollow.options = {"Sound", "Hollow"};
    out.push_back(
        templateOf("surface", {table, hollow, blockOf(BlockKind::text, "notes", "Notes")}));
    return out;
}

// Fills every block that takes an answer with a value drawn from rng. Photo, header and
// instruction blocks fall to the default case and get no entry.
Json answers(const TestTemplate& form, std::mt19937& rng) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // Scales a uniform value in [0, 1) to an index. With four options, 0.73 gives 2.92, which
    // truncates to index 2.
    auto pick = [&](const QStringList& options) {
        return options[static_cast<qsizetype>(unit(rng) * options.size()) % options.size()]
            .toStdString();
    };
    Json values = Json::object();
    for (const Block& b : form.blocks) {
        const std::string id = b.id.toStdString();
        switch (b.kind) {
            case BlockKind::yesNoNa:
                // About 80% "Y", 10% "N" and 10% "NA". The second draw happens only when the first
                // is 0.8 or more, so the number of draws varies and shifts every later value.
                values[id] = unit(rng) < 0.8 ? "Y" : unit(rng) < 0.5 ? "N" : "NA";
                break;
            case BlockKind::choice:
                values[id] = pick(b.options);
                break;
            case BlockKind::multi:
                values[id] = Json::array({pick(b.options), pick(b.options)});
                break;
            case BlockKind::number:
                // From 0 to 60 with one decimal: 0.4567 gives 274.02, which rounds to 274 and
                // becomes 27.4.
                values[id] = std::round(unit(rng) * 600) / 10;
                break;
            case BlockKind::text:
                values[id] = "Fine map cracking over the north face, no staining or rust marks.";
                break;
            case BlockKind::readings: {
                Json series = Json::array();
                // Ten whole readings between 25 and 45. The count matches readingsCount on the
                // rebound blocks.
                for (int i = 0; i < 10; ++i) series.push_back(std::round(25 + unit(rng) * 20));
                values[id] = series;
                break;
            }
            case BlockKind::table: {
                std::vector<GridRow> rows;
                for (qsizetype r = 0; r < b.rows.size(); ++r) {
                    GridRow row{"r" + QString::number(r), b.rows[r], Json::object(), false};
                    // About 60% of rows get cells: severity, active, area and note, and staining
                    // in about 30% of those. The other rows keep empty cells.
                    if (unit(rng) < 0.6) {
                        row.cells["sev"] = pick(b.columns[0].options);
                        row.cells["act"] = unit(rng) < 0.5 ? "Y" : "N";
                        if (unit(rng) < 0.3) row.cells["st"] = true;
                        row.cells["area"] = std::round(unit(rng) * 50) / 10;
                        row.cells["note"] = "North face, lower third";
                    }
                    rows.push_back(row);
                }
                // One added row (last field true) is appended, so every table value holds seven
                // rows.
                rows.push_back({"a" + shortId(), "Plinth edge",
                                Json{{"sev", "Moderate"}, {"note", "Impact damage"}}, true});
                values[id] = tableValue(rows);
                break;
            }
            default:
                break;
        }
    }
    return values;
}

// The Item pointers point into this Job's templates and project, so the Job is built once in place
// and never copied.
struct Job {
    std::vector<TestTemplate> templates = forms();
    Project project;
    // Each record with its form and its structure's exposure class, in job order.
    struct Item {
        const TestTemplate* form;
        const TestRecord* record;
        const QString* exposure;
    };
    std::vector<Item> items;

    Job() {
        // A fixed seed gives the same job on every run, so runs can be compared.
        std::mt19937 rng(7);
        // The empty class is included. Structures cycle through the six by (a + s) % 6; area 2,
        // structure 5 gives 7 % 6 = 1, which is "A2".
        const QStringList exposures = {"A1", "A2", "B1", "B2", "C1", ""};
        // 10 areas of 100 structures each, 1,000 structures in all.
        for (int a = 0; a < 10; ++a) {
            Area& area = project.areas.append(Area{});
            area.name = "Area " + QString::number(a + 1);
            for (int s = 0; s < 100; ++s) {
                Structure& st = area.structures.append(Structure{});
                st.name = "P" + QString::number(a * 100 + s + 1);
                st.exposure = exposures[(a + s) % exposures.size()];
                for (const TestTemplate& form : templates) {
                    st.plan.append(PlanEntry{form.id, PlanDecision::todo, ""});
                    // Cracking gets 1 + s % 3 records (1 to 3) and every other form gets one, so a
                    // structure holds 5 to 7 records.
                    const int count = form.id == "cracking" ? 1 + s % 3 : 1;
                    for (int r = 0; r < count; ++r) {
                        TestRecord& rec = st.records.append(TestRecord{});
                        rec.templateId = form.id;
                        rec.values() = answers(form, rng);
                        // A record is incomplete when (s + r) % 4 == 0, about one in four.
                        rec.complete = (s + r) % 4 != 0;
                    }
                }
                // Structures 0, 7, 14 and so on have their cover entry skipped. The plan was
                // appended in forms() order, so index 1 is cover.
                if (s % 7 == 0) st.plan[1].decision = PlanDecision::skipped;
            }
        }
        // A second pass, after every record is added, pairs each record with its form by a linear
        // search of the five templates.
        for (const Structure* st : project.structures())
            for (const TestRecord& rec : st->records)
                for (const TestTemplate& form : templates)
                    if (form.id == rec.templateId) items.push_back({&form, &rec, &st->exposure});
    }
};

// The Job is a function-local static, built on the first call. Each benchmark calls this before
// its timed loop, so building the Job is never timed.
const Job& job() {
    static const Job j;
    return j;
}

// kIsIterationInvariantRate with kInvert reports time per record: each iteration's time divided by
// the record count.
void perRecord(benchmark::State& state, std::size_t records) {
    state.counters["records"] = static_cast<double>(records);
    state.counters["perRecord"] = benchmark::Counter(
        static_cast<double>(records),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ResultsForEveryRecord(benchmark::State& state) {
    const Job& j = job();
    std::size_t lines = 0;
    for (auto _ : state) {
        // Reset on each pass, so the counter reports the lines of one pass over the job.
        lines = 0;
        for (const Job::Item& item : j.items) {
            const auto result = resultsFor(*item.form, *item.record, *item.exposure);
            lines += result.size();
            // Keeps the result from being optimised away, since nothing else reads it.
            benchmark::DoNotOptimize(result.data());
        }
    }
    perRecord(state, j.items.size());
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_ResultsForEveryRecord)->Unit(benchmark::kMillisecond);

void BM_FlagCountEveryRecord(benchmark::State& state) {
    const Job& j = job();
    int flags = 0;
    for (auto _ : state) {
        flags = 0;
        for (const Job::Item& item : j.items)
            flags += flagCount(*item.form, *item.record, *item.exposure);
        benchmark::DoNotOptimize(flags);
    }
    perRecord(state, j.items.size());
    state.counters["flags"] = flags;
}
BENCHMARK(BM_FlagCountEveryRecord)->Unit(benchmark::kMillisecond);

void BM_CountsForProject(benchmark::State& state) {
    const Job& j = job();
    PlanCounts counts;
    for (auto _ : state) {
        // One call over all 1,000 structures per iteration.
        counts = countsFor(j.project.structures());
        benchmark::DoNotOptimize(counts);
    }
    state.counters["planned"] = counts.total();
    state.counters["done"] = counts.done;
}
BENCHMARK(BM_CountsForProject)->Unit(benchmark::kMicrosecond);

void BM_CountsForEachStructure(benchmark::State& state) {
    const Job& j = job();
    const std::vector<Structure*> structures = j.project.structures();
    for (auto _ : state) {
        int resolved = 0;
        // Calls countsFor once per structure, each with a one-element list, for comparison with
        // the single call over the whole project.
        for (const Structure* s : structures) resolved += countsFor({s}).resolved();
        benchmark::DoNotOptimize(resolved);
    }
    state.counters["structures"] = static_cast<double>(structures.size());
}
BENCHMARK(BM_CountsForEachStructure)->Unit(benchmark::kMicrosecond);

}  // namespace

// Supplies main, which parses benchmark flags and runs every registered benchmark.
BENCHMARK_MAIN();
