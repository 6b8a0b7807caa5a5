// Decoding a site photo for its report tile (scaled to cover 667 x 479 pixels, cropped centred)
// against decoding the whole photo. Two photos of about 7 megapixels: the generator's, whose
// noise costs as much as JPEG can (about 4 bits a pixel), and a calmer one closer to a real
// site photo (about 1 bit a pixel).
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <random>

#include "job_generator.h"
#include "report_pdf/photo_image.h"

namespace {

using namespace kestrova;

QByteArray calmPhoto() {
    QImage image(3056, 2292, QImage::Format_RGB32);
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> noise(-6, 6);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int base = 90 + (x * 80 / image.width()) + ((x / 200 + y / 150) % 2) * 30;
            const int n = noise(rng);
            line[x] = qRgb(base + n, base + n - 4, base + n - 10);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return bytes;
}

const QByteArray& photo(int kind) {
    // The generator's JPEGs come out at about 0.55 of the size asked for: about 3.6 MB.
    static const QByteArray noisy = bench::makeSitePhoto(7000000, 1);
    static const QByteArray calm = calmPhoto();
    return kind == 0 ? noisy : calm;
}

void setCounters(benchmark::State& state, const QImage& image) {
    const QByteArray& bytes = photo(static_cast<int>(state.range(0)));
    state.SetLabel(state.range(0) == 0 ? "noisy" : "calm");
    state.counters["photo_MB"] = static_cast<double>(bytes.size()) / 1e6;
    state.counters["pixels"] = static_cast<double>(image.width()) * image.height();
}

void BM_TileDecode(benchmark::State& state) {
    const QByteArray& bytes = photo(static_cast<int>(state.range(0)));
    QImage image;
    for (auto _ : state) {
        image = decodeToCover(bytes, tilePixels());
        benchmark::DoNotOptimize(image.constBits());
    }
    setCounters(state, image);
}
BENCHMARK(BM_TileDecode)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_FullDecode(benchmark::State& state) {
    const QByteArray& bytes = photo(static_cast<int>(state.range(0)));
    QImage image;
    for (auto _ : state) {
        image = QImage::fromData(bytes);
        benchmark::DoNotOptimize(image.constBits());
    }
    setCounters(state, image);
}
BENCHMARK(BM_FullDecode)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
