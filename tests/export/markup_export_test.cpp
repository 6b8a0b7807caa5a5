// Photos with markup in the job's zip: the original file byte for byte under its path, and
// beside it a copy with the markup drawn, named "_marked"; photos whose markup cannot be drawn
// get no copy, and the zip opens again as a job with its markup.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QImageReader>
#include <map>

#include "export/export_zip.h"
#include "export/import_zip.h"
#include "export_fixture.h"
#include "models/futures.h"
#include "models/photo_markup.h"

namespace kestrova {
namespace {

using testing::readZip;
using testing::TempDir;

QByteArray fixturePhoto(const char* name) {
    // KESTROVA_FIXTURES is a string macro naming the fixture folder. A file that cannot be opened
    // fails the test and yields empty bytes.
    QFile file(QStringLiteral(KESTROVA_FIXTURES "/photos/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

QByteArray sha256(const QByteArray& bytes) {
    // Hex digests keep failure output short and readable instead of dumping whole images.
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

QImage upright(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Auto transform applies the EXIF orientation, so pixels are compared on the picture as shown,
    // which is the one the markup is drawn on.
    reader.setAutoTransform(true);
    return reader.read();
}

class MarkupExport : public testing::StateFixture {
  protected:
    Project& addJob() {
        auto job = std::make_unique<Project>();
        job->jobNumber = "J-7";
        Area& area = job->areas.append(Area{});
        area.name = "Area 1";
        area.structures.append(Structure{}).name = "P1";
        Project& added = *job;
        await(state->addProject(std::move(job)));
        return added;
    }
    // Returns the zip's entries by name; order, when given, receives the names in archive order.
    std::map<QString, QByteArray> exported(const Project& job, QStringList* order = nullptr) {
        const QString zip = exportDir.file("out.zip");
        await(exportZip(*state, job, zip));
        std::map<QString, QByteArray> entries;
        for (const testing::ZipEntry& entry : readZip(zip)) {
            entries[entry.name] = entry.bytes;
            if (order) order->append(entry.name);
        }
        return entries;
    }

    TempDir exportDir;
};

TEST_F(MarkupExport, TheOriginalIsKeptAndAMarkedCopyLiesBesideIt) {
    Project& job = addJob();
    Structure& s = *job.structures().front();
    // A photo whose EXIF data turns it: the markup is drawn on the upright picture.
    const QByteArray turned = fixturePhoto("turned.jpg");
    const QByteArray plain = fixturePhoto("no_exif.jpg");
    Photo* marked = await(state->addPhoto(job, s, turned));
    // Points are fractions of the picture from 0 to 1. A star element sits in the list too, and
    // the rect must still be drawn for the marked copy checked below.
    marked->markup = Json::parse(
        R"([{"kind":"rect","points":[[0.05,0.05],[0.5,0.95]],"color":"#e53935","width":0.03},)"
        R"({"kind":"star"}])");
    Photo* onlyBad = await(state->addPhoto(job, s, plain));
    // This photo's only element has points running to 2, past the picture, and it is expected to
    // get no marked copy.
    onlyBad->markup = Json::parse(R"([{"kind":"rect","points":[[0,0],[2,2]],"color":"#e53935"}])");
    // A third photo without markup, which gets no copy either.
    await(state->addPhoto(job, s, plain));
    await(state->saveProject(job));

    QStringList order;
    const std::map<QString, QByteArray> entries = exported(job, &order);
    const QString folder = "J-7/photos/Area 1/P1/";
    EXPECT_EQ(sha256(entries.at(folder + "01 General.jpg")), sha256(turned));
    EXPECT_EQ(sha256(entries.at(folder + "02 General.jpg")), sha256(plain));
    EXPECT_EQ(sha256(entries.at(folder + "03 General.jpg")), sha256(plain));
    EXPECT_FALSE(entries.contains(folder + "02 General_marked.jpg"));
    EXPECT_FALSE(entries.contains(folder + "03 General_marked.jpg"));
    ASSERT_TRUE(entries.contains(folder + "01 General_marked.jpg"));
    // The marked copy must come right after its original in the zip.
    EXPECT_EQ(order.indexOf(folder + "01 General_marked.jpg"),
              order.indexOf(folder + "01 General.jpg") + 1);
    // The photo's file in the data folder is untouched.
    EXPECT_EQ(sha256(testing::readAll(store->photoPath(*marked->fileId))), sha256(turned));

    const QImage original = upright(turned);
    const QImage copy = upright(entries.at(folder + "01 General_marked.jpg"));
    ASSERT_EQ(copy.size(), original.size());
    // The rectangle's left edge, halfway down, is red; the middle of the box is the picture.
    const QColor edge = copy.pixelColor(int(0.05 * copy.width()), copy.height() / 2);
    EXPECT_GT(edge.red(), 180);
    EXPECT_LT(edge.green(), 110);
    // At 0.3 of the width the point lies inside the box from 0.05 to 0.5, so its lightness stays
    // near the original's, which shows the rectangle is not filled.
    const QPoint inside(int(0.3 * copy.width()), copy.height() / 2);
    EXPECT_LT(
        std::abs(copy.pixelColor(inside).lightness() - original.pixelColor(inside).lightness()),
        30);
}

TEST_F(MarkupExport, TheZipOpensAgainWithTheMarkupAndNoExtraPhotos) {
    Project& job = addJob();
    Structure& s = *job.structures().front();
    Photo* photo = await(state->addPhoto(job, s, fixturePhoto("taken.jpg")));
    photo->markup = Json::parse(
        R"([{"kind":"measure","points":[[0.1,0.5],[0.6,0.5]],"color":"#ffd600","text":"0.6 mm"}])");
    await(state->saveProject(job));
    const QString zip = exportDir.file("out.zip");
    await(exportZip(*state, job, zip));

    // Imports the zip just exported into the same state.
    const Project* imported = await(importZip(*state, zip));
    ASSERT_TRUE(imported);
    const auto& photos = imported->structures().front()->photos;
    // Only one photo is expected: the _marked copy is not taken in as a photo.
    ASSERT_EQ(photos.size(), 1u);
    EXPECT_EQ(photos.begin()->markup, photo->markup);
    // The stored file holds the original bytes, not the marked copy.
    EXPECT_EQ(sha256(testing::readAll(store->photoPath(*photos.begin()->fileId))),
              sha256(fixturePhoto("taken.jpg")));
}

}  // namespace
}  // namespace kestrova
