/*
 * Builds large generated projects for benchmarks from a JobShape. Answers, structure details and
 * record counts are drawn from a Dice seeded with shape.seed. Every structure gets a plan entry
 * and one or more records for each built-in template, filled through answerFor by block kind, plus
 * optional photo entries whose file ids come from newId(). makeSitePhoto makes JPEG bytes that
 * callers store under those ids themselves. generateJobOfAtLeast rebuilds the job with one more
 * area each pass until its document text is long enough.
 */
#include "job_generator.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <random>

#include "models/ids.h"
#include "templates/templates.h"

namespace kestrova::bench {
namespace {

// Each call makes a fresh distribution over the one mt19937. upTo(n) returns 0 to n-1, so n must
// be at least 1.
class Dice {
  public:
    explicit Dice(std::uint32_t seed) : rng_(seed) {}
    int upTo(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    double between(double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(rng_);
    }
    // One decimal place: 12.345 becomes 123.45, rounds to 123, then 12.3.
    double round1(double v) { return std::round(v * 10) / 10; }

  private:
    std::mt19937 rng_;
};

const char* kWords[] = {"Minor spalling at the north-east corner, reinforcement not exposed.",
                        "Hairline crack running vertically from the base plate.",
                        "Grout pad intact; slight efflorescence on the west face.",
                        "Surface sound under hammer; no delamination found.",
                        "Bolt threads show light surface rust, nuts tight."};

// Returns null Json when there is nothing to store (a choice with no options, a multi with nothing
// ticked, or unhandled kinds). generateJob then leaves that block's key out.
Json answerFor(const Block& block, Dice& dice) {
    switch (block.kind) {
        case BlockKind::yesNoNa: {
            // "Y" three times in five; "N" and "NA" once each.
            static const char* answers[] = {"Y", "Y", "Y", "N", "NA"};
            return answers[dice.upTo(5)];
        }
        case BlockKind::choice:
            return block.options.isEmpty()
                       ? Json()
                       : Json(block.options[dice.upTo(static_cast<int>(block.options.size()))]
                                  .toStdString());
        case BlockKind::multi: {
            Json ticked = Json::array();
            for (const QString& o : block.options)
                if (dice.upTo(3) == 0) ticked.push_back(o.toStdString());
            return ticked.empty() ? Json() : ticked;
        }
        case BlockKind::number: {
            // Up to 1.3 times flagAbove, so some answers pass the flag: 40 gives 0 to 52. Without
            // flagAbove the range is 0 to 60.
            const double top = block.flagAbove ? *block.flagAbove * 1.3 : 60.0;
            return dice.round1(dice.between(0, top));
        }
        case BlockKind::text:
            return kWords[dice.upTo(5)];
        case BlockKind::readings: {
            Json series = Json::array();
            const int n = block.readingsCount.value_or(10);
            // A centre from 25 to 50, then readingsCount readings (10 if unset) within 4 of it, to
            // one decimal.
            const double centre = dice.between(25, 50);
            for (int i = 0; i < n; ++i) series.push_back(dice.round1(centre + dice.between(-4, 4)));
            return series;
        }
        case BlockKind::table: {
            Json rows = Json::array();
            for (qsizetype r = 0; r < block.rows.size(); ++r) {
                Json cells = Json::object();
                for (const ColumnDef& c : block.columns) {
                    switch (c.kind) {
                        case CellKind::text:
                            cells[c.id.toStdString()] = kWords[dice.upTo(5)];
                            break;
                        case CellKind::number:
                            cells[c.id.toStdString()] = dice.round1(dice.between(0, 20));
                            break;
                        case CellKind::yesNoNa:
                            cells[c.id.toStdString()] = dice.upTo(4) ? "Y" : "N";
                            break;
                        case CellKind::choice:
                            if (!c.options.isEmpty())
                                cells[c.id.toStdString()] = c.options.front().toStdString();
                            break;
                        case CellKind::check:
                            // Set to true half the time; otherwise the key is absent.
                            if (dice.upTo(2)) cells[c.id.toStdString()] = true;
                            break;
                    }
                }
                // Row ids are "r" plus the row index. The whole value is an object holding the
                // rows array.
                rows.push_back({{"id", QString("r%1").arg(r).toStdString()},
                                {"label", block.rows[r].toStdString()},
                                {"cells", cells},
                                {"added", false}});
            }
            return Json{{"rows", rows}};
        }
        default:
            return Json();
    }
}

}  // namespace

Project generateJob(const JobShape& shape) {
    Dice dice(shape.seed);
    Project project;
    project.name = "Generated job " + QString::number(shape.seed);
    project.jobNumber = "GEN-" + QString::number(shape.seed);
    project.client = "Benchmark Client Pty Ltd";
    project.site = "Process plant, Example Road";
    project.engineer = "A. Engineer";
    project.visitDate = DateTime::now();
    project.plan = builtInIds();
    static const char* types[] = {"Concrete pedestal", "Concrete footing", "Pipe support", "Column",
                                  "Wall"};
    static const char* exposures[] = {"A1", "A2", "B1", "B2", "C1", "U", ""};
    for (int a = 0; a < shape.areas; ++a) {
        Area& area = project.areas.append(Area{});
        area.name = "Area " + QString::number(a + 1);
        for (int s = 0; s < shape.structuresPerArea; ++s) {
            Structure& st = area.structures.append(Structure{});
            st.name = QString("P%1-%2").arg(a + 1).arg(s + 1);
            st.type = types[dice.upTo(5)];
            st.location = QString("Grid %1/%2").arg(QChar('A' + dice.upTo(8))).arg(dice.upTo(20));
            st.exposure = exposures[dice.upTo(7)];
            st.notes = kWords[dice.upTo(5)];
            // Collects (record id, block id) for every photo block of every record of this
            // structure, so photos can be attached below.
            std::vector<std::pair<QString, QString>> photoSlots;  // record id, block id
            for (const TestTemplate& t : builtInTemplates()) {
                st.plan.append(PlanEntry{t.id, PlanDecision::todo, ""});
                // Repeatable templates get 1 to 3 records, each labelled instanceLabel plus its
                // number.
                const int entries = t.repeatable ? 1 + dice.upTo(3) : 1;
                for (int e = 0; e < entries; ++e) {
                    TestRecord& r = st.records.append(TestRecord{});
                    r.templateId = t.id;
                    r.templateVersion = t.version;
                    if (t.repeatable) r.label = t.instanceLabel + " " + QString::number(e + 1);
                    for (const Block& b : t.blocks) {
                        if (b.kind == BlockKind::photo) photoSlots.emplace_back(r.id, b.id);
                        Json answer = answerFor(b, dice);
                        if (!answer.is_null()) r.values()[b.id.toStdString()] = std::move(answer);
                    }
                    r.complete = dice.upTo(4) != 0;
                }
            }
            for (int p = 0; p < shape.photosPerStructure; ++p) {
                Photo& photo = st.photos.append(Photo{});
                photo.fileId = newId();
                photo.caption = "Photo " + QString::number(p + 1);
                // Photo 0 stays general. Photo p then takes slot (p - 1) mod slot count: with four
                // slots, photo 5 goes back to slot 0.
                if (p > 0 && !photoSlots.empty()) {
                    const auto& slot =
                        photoSlots[static_cast<std::size_t>(p - 1) % photoSlots.size()];
                    photo.recordId = slot.first;
                    photo.blockId = slot.second;
                }
            }
        }
    }
    return project;
}

QByteArray makeSitePhoto(int approxBytes, std::uint32_t seed) {
    // Noisy detail costs about one byte per pixel at quality 90.
    const int pixels = std::max(approxBytes, 1000);
    const int width = std::max(64, static_cast<int>(std::sqrt(pixels * 4.0 / 3.0)));
    const int height = std::max(48, width * 3 / 4);
    QImage image(width, height, QImage::Format_RGB32);
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> noise(-40, 40);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // A base from 110 up to about 210, rising left to right and top to bottom, plus noise
            // of ±40. Green and blue are offset down, and each channel is clamped to 0..255.
            const int base = 110 + (x * 60 / width) + (y * 40 / height);
            const int n = noise(rng);
            line[x] = qRgb(std::clamp(base + n, 0, 255), std::clamp(base + n - 5, 0, 255),
                           std::clamp(base + n - 12, 0, 255));
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return bytes;
}

// Each pass rebuilds the whole job with the same seed and one more area, then serialises it to
// measure it.
Project generateJobOfAtLeast(std::size_t bytes, JobShape shape) {
    for (;; ++shape.areas) {
        Project job = generateJob(shape);
        if (projectDocumentText(job).size() >= bytes) return job;
    }
}

}  // namespace kestrova::bench
