#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>

#include "app_state/app_state.h"
#include "models/futures.h"
#include "pdf_text.h"
#include "report_pdf/pdf_stand_ins.h"
#include "report_pdf/photo_image.h"
#include "report_pdf/report_pdf.h"
#include "store/store.h"
#include "support/temp_dir.h"
#include "templates/templates.h"

namespace kestrova {
namespace {

using testing::TempDir;

// Far from each other and from every colour of the report's own.
const std::vector<QColor> kColours{QColor(220, 30, 30),  QColor(30, 160, 60),
                                   QColor(230, 210, 30), QColor(240, 130, 20),
                                   QColor(150, 40, 170), QColor(20, 170, 170)};

QByteArray solidJpeg(const QColor& colour, QSize size = {1200, 900}) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return bytes;
}

QPdfDocument* load(const QByteArray& pdf, QBuffer& buffer, QPdfDocument& document) {
    buffer.setData(pdf);
    buffer.open(QIODevice::ReadOnly);
    document.load(&buffer);
    return document.status() == QPdfDocument::Status::Ready ? &document : nullptr;
}

// The index of the colour that a pixel shows (within the faint DRAFT mark), or -1.
int colourAt(const QImage& page, int x, int y) {
    const QColor c = page.pixelColor(x, y);
    for (std::size_t i = 0; i < kColours.size(); ++i) {
        const QColor& k = kColours[i];
        if (std::abs(c.red() - k.red()) + std::abs(c.green() - k.green()) +
                std::abs(c.blue() - k.blue()) <
            60)
            return static_cast<int>(i);
    }
    return -1;
}

// The colours of the tiles of a page rendered at one pixel a point, row by row: each column
// of tiles is scanned from the top down through its middle for runs of a colour.
std::vector<int> tileColours(const QImage& page) {
    constexpr int kColumns = 3, kLeft = 40, kPitch = 166, kHalfTile = 80, kRun = 3;
    std::vector<std::vector<int>> columns(kColumns);
    for (int c = 0; c < kColumns; ++c) {
        int previous = -1;
        int run = 0;
        for (int y = 0; y < page.height(); ++y) {
            const int found = colourAt(page, kLeft + c * kPitch + kHalfTile, y);
            run = found == previous ? run + 1 : 1;
            previous = found;
            if (found >= 0 && run == kRun) columns[c].push_back(found);
        }
    }
    std::vector<int> rows;
    for (std::size_t r = 0; r < columns[0].size(); ++r)
        for (const auto& column : columns)
            if (r < column.size()) rows.push_back(column[r]);
    return rows;
}

class ReportPhotos : public ::testing::Test {
  protected:
    void SetUp() override {
        state = AppState::load(std::shared_ptr<Store>(openStoreAt(dir.path())), builtInTemplates());
    }

    // One structure with a photo of each colour, then one whose bytes are no image.
    Project& job() {
        auto project = std::make_unique<Project>();
        project->jobNumber = "J-3";
        Structure& s = project->areas.append(Area{}).structures.append(Structure{});
        s.name = "P1";
        s.type = "Column";
        Project& p = *project;
        await(state->addProject(std::move(project)));
        for (const QColor& colour : kColours) await(state->addPhoto(p, s, solidJpeg(colour)));
        await(state->addPhoto(p, s, "not an image"));
        state->photoCache() = PhotoCache();  // as after a start, nothing read yet
        return p;
    }

    TempDir dir;
    std::unique_ptr<AppState> state;
};

TEST_F(ReportPhotos, EachTileIsItsPhotosJpegInPlaceAndInOrder) {
    Project& p = job();
    std::vector<std::pair<int, int>> progress;
    ReportOptions options;
    options.progress = [&progress](int done, int total) { progress.emplace_back(done, total); };
    const QByteArray pdf = buildReportPdf(JobSources::of(*state, p), p, PageFormat::a4, options);

    // Embedded as made for the tile, once each.
    EXPECT_EQ(pdf.count("/Subtype /Image"), static_cast<qsizetype>(kColours.size()));
    for (const QColor& colour : kColours) {
        const auto tile = tileJpeg(solidJpeg(colour), tilePixels());
        ASSERT_TRUE(tile);
        EXPECT_EQ(tile->pixels, QSize(667, 479));
        EXPECT_EQ(pdf.count(tile->bytes), 1) << colour.name().toStdString();
    }
    // Read back, each tile shows its photo, in the order of the photos.
    QBuffer buffer;
    QPdfDocument document;
    ASSERT_TRUE(load(pdf, buffer, document));
    const QImage page = document.render(1, QSize(595, 842));
    EXPECT_EQ(tileColours(page), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(testing::flatten(document.getAllText(1).text()).count("Example photo"), 1);

    EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{
                            {1, 7}, {2, 7}, {3, 7}, {4, 7}, {5, 7}, {6, 7}, {7, 7}}));
    // The photos were read past the cache, which holds nothing of them.
    EXPECT_EQ(state->photoCache().totalBytes(), 0);
}

TEST_F(ReportPhotos, AStopEndsTheBuild) {
    Project& p = job();
    std::stop_source stop;
    ReportOptions options;
    options.stop = stop.get_token();
    options.progress = [&stop](int done, int) {
        if (done == 3) stop.request_stop();
    };
    EXPECT_THROW(buildReportPdf(JobSources::of(*state, p), p, PageFormat::a4, options),
                 ReportStopped);
}

TEST_F(ReportPhotos, APhotoFileThatCannotBeReadFailsTheBuild) {
    Project& p = job();
    const QString fileId = *p.structures()[0]->photos[2].fileId;
    const QString path = dir.file("photos/" + fileId + ".jpg");
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir().mkdir(path));  // a folder where the file was
    EXPECT_THROW(buildReportPdf(JobSources::of(*state, p), p), StoreError);
}

// A document of Qt's writer with two stand-ins drawn, the first of them twice.
QByteArray documentWithStandIns() {
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(72);
    QPainter painter(&writer);
    const QImage first = standInImage();
    painter.drawImage(QRectF(40, 40, 160, 115), first);
    painter.drawImage(QRectF(206, 40, 160, 115), standInImage());
    painter.drawImage(QRectF(372, 40, 160, 115), first);
    painter.end();
    return pdf;
}

TEST(PdfStandIns, TheJpegsTakeTheStandInsPlacesInTheOrderDrawn) {
    const QByteArray pdf = documentWithStandIns();
    std::vector<JpegImage> jpegs;
    for (int i : {1, 2}) jpegs.push_back(*tileJpeg(solidJpeg(kColours[i], {160, 115}), {160, 115}));
    const QByteArray placed = putJpegsInPlace(pdf, jpegs);

    QBuffer buffer;
    QPdfDocument document;
    ASSERT_TRUE(load(placed, buffer, document));
    const QImage page = document.render(0, QSize(595, 842));
    for (const auto& [x, colour] : std::vector<std::pair<int, int>>{{120, 1}, {286, 2}, {452, 1}})
        EXPECT_EQ(colourAt(page, x, 97), colour) << x;

    // A document that does not hold one stand-in per JPEG, or is no document of the writer.
    EXPECT_THROW(putJpegsInPlace(pdf, {jpegs[0]}), ReportError);
    EXPECT_THROW(putJpegsInPlace(pdf, {jpegs[0], jpegs[1], jpegs[0]}), ReportError);
    EXPECT_THROW(putJpegsInPlace("%PDF-1.4\nnot made by the writer", jpegs), ReportError);
}

// A device that takes `room` bytes, then refuses more, as a full disk does.
class FullDevice : public QIODevice {
  public:
    explicit FullDevice(qint64 room) : room_(room) { open(QIODevice::WriteOnly); }

  protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 size) override {
        if (size > room_) return -1;
        room_ -= size;
        return size;
    }

  private:
    qint64 room_;
};

TEST(PdfStandIns, AWriteThatFallsShortIsAnErrorWhereverItHappens) {
    const QByteArray pdf = documentWithStandIns();
    std::vector<JpegImage> jpegs;
    for (int i : {1, 2}) jpegs.push_back(*tileJpeg(solidJpeg(kColours[i], {160, 115}), {160, 115}));
    const qint64 whole = putJpegsInPlace(pdf, jpegs).size();
    for (const qint64 room : {qint64(0), qint64(100), whole / 2, whole - 10}) {
        JpegSpool spool;
        for (const JpegImage& jpeg : jpegs) spool.add(jpeg);
        FullDevice device(room);
        EXPECT_THROW(putJpegsInPlace(pdf, spool, device), ReportError) << room;
    }
    JpegSpool spool;
    for (const JpegImage& jpeg : jpegs) spool.add(jpeg);
    FullDevice roomy(whole);
    EXPECT_NO_THROW(putJpegsInPlace(pdf, spool, roomy));
}

}  // namespace
}  // namespace kestrova
