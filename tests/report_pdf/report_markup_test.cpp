// Photos' markup on the report's tiles: drawn over the part of the photo the tile shows, and
// on the page where the tile stands.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPdfDocument>

#include "app_state/app_state.h"
#include "models/futures.h"
#include "models/photo_markup.h"
#include "report_pdf/photo_image.h"
#include "report_pdf/report_pdf.h"
#include "store/store.h"
#include "support/temp_dir.h"
#include "templates/templates.h"

namespace kestrova {
namespace {

QByteArray greyJpeg(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(110, 110, 110));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return bytes;
}

QImage decoded(const JpegImage& jpeg) {
    return QImage::fromData(jpeg.bytes, "JPEG");
}

bool isRed(QColor c) {
    return c.red() > 180 && c.green() < 110 && c.blue() < 110;
}

MarkupShape upright(double x, const char* color = kMarkupRed) {
    return {MarkupKind::pen, {{x, 0.1}, {x, 0.9}}, color, "", 0.01};
}

TEST(ReportMarkup, ATileDrawsTheMarkupOverThePartOfThePhotoItShows) {
    // 3000 x 1000 covers the 667 x 479 tile at 1437 x 479, of which the middle 667 shows:
    // fractions 0.268 to 0.732 of the width.
    const QByteArray wide = greyJpeg({3000, 1000});
    const auto tile = tileJpeg(wide, tilePixels(), {upright(0.5), upright(0.3), upright(0.1)});
    ASSERT_TRUE(tile);
    const QImage image = decoded(*tile);
    ASSERT_EQ(image.size(), tilePixels());
    EXPECT_TRUE(isRed(image.pixelColor(333, 240)));
    // 0.3 of 1437, less the 385 cut off on the left.
    EXPECT_TRUE(isRed(image.pixelColor(46, 240)));
    int red = 0;
    for (int x = 0; x < image.width(); ++x) red += isRed(image.pixelColor(x, 240));
    // Two lines about 5 pixels wide (a hundredth of the whole picture's 479); the one at 0.1 is
    // off the tile.
    EXPECT_GE(red, 6);
    EXPECT_LE(red, 14);
    // Without markup, the tile is as before.
    const auto plain = tileJpeg(wide, tilePixels(), {});
    EXPECT_EQ(plain->bytes, tileJpeg(wide, tilePixels())->bytes);
    EXPECT_NE(plain->bytes, tile->bytes);
}

TEST(ReportMarkup, TheReportsTileShowsThePhotosMarkup) {
    testing::TempDir dir;
    auto state =
        AppState::load(std::shared_ptr<Store>(openStoreAt(dir.path())), builtInTemplates());
    auto project = std::make_unique<Project>();
    project->jobNumber = "J-9";
    project->name = "Marked photos";
    Structure& s = project->areas.append(Area{}).structures.append(Structure{});
    s.name = "P1";
    s.type = "Column";
    Project& p = *project;
    await(state->addProject(std::move(project)));
    Photo* marked = await(state->addPhoto(p, s, greyJpeg({1200, 900})));
    marked->caption = "Crack at the base";
    marked->markup = Json::parse(
        R"([{"kind":"ellipse","points":[[0.3,0.3],[0.7,0.8]],"color":"#ffd600","width":0.012},)"
        R"({"kind":"arrow","points":[[0.05,0.1],[0.3,0.45]],"color":"#e53935","width":0.012},)"
        R"({"kind":"text","points":[[0.62,0.08]],"color":"#ffffff","text":"Spalling"},)"
        R"({"kind":"measure","points":[[0.35,0.9],[0.65,0.9]],"color":"#ffd600","text":"0.6 mm"},)"
        R"({"kind":"nonsense"}])");
    await(state->addPhoto(p, s, greyJpeg({1200, 900})));
    await(state->saveProject(p));

    const QByteArray pdf = buildReportPdf(JobSources::of(*state, p), p);
    if (const QString keep = qEnvironmentVariable("KESTROVA_KEEP_REPORT"); !keep.isEmpty()) {
        QFile out(keep);
        if (out.open(QIODevice::WriteOnly)) out.write(pdf);
    }
    QBuffer buffer;
    buffer.setData(pdf);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    ASSERT_EQ(document.status(), QPdfDocument::Status::Ready);
    // The tiles of the two photos, side by side: yellow only on the first.
    int yellowFirst = 0, yellowSecond = 0;
    for (int page = 0; page < document.pageCount(); ++page) {
        const QImage image = document.render(page, QSize(595, 842));
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.red() > 200 && c.green() > 180 && c.blue() < 80)
                    ++(x < 206 ? yellowFirst : yellowSecond);
            }
    }
    EXPECT_GT(yellowFirst, 50);
    EXPECT_EQ(yellowSecond, 0);
}

}  // namespace
}  // namespace kestrova
