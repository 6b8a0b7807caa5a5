// Reading photos dropped or pasted from the desktop, the clipboard's files and pictures, and
// the pictures decoded for display.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QCryptographicHash>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QMimeData>
#include <stdexcept>

#include "fakes.h"
#include "models/futures.h"
#include "platform/qt_platform.h"
#include "structure_fixture.h"
#include "widgets/photo_files.h"
#include "widgets/photo_thumb.h"
#include "widgets/thumbnail_cache.h"

namespace kestrova {
namespace {

using testing::pictureBytes;

// Three files are offered in order; the callback throws on its second call, so the returned future
// fails, and calls stays at 2, which shows the third file was never passed on.
TEST(PhotoFilesTest, StoringStopsAtTheFirstFailureAndKeepsWhatWasStored) {
    testing::TempDir dir;
    QStringList paths;
    for (const char* name : {"a.png", "b.png", "c.png"}) {
        paths.append(dir.file(name));
        testing::writeAll(paths.back(), pictureBytes(Qt::red));
    }
    QObject context;
    int calls = 0;
    const QFuture<QStringList> added =
        addPhotoFiles(&context, paths, [&calls](const QByteArray&) -> QFuture<void> {
            if (++calls == 2) throw std::runtime_error("No space left on device");
            return readyFuture();
        });
    EXPECT_THROW(await(added), std::runtime_error);
    EXPECT_EQ(calls, 2);
}

// An empty path list finishes with an empty list of refusals. notAddedMessage puts "Not added: "
// before the refusals, joins them with "; " and ends with a full stop.
TEST(PhotoFilesTest, NothingToAddGivesNoRefusals) {
    QObject context;
    EXPECT_EQ(await(addPhotoFiles(&context, {}, [](const QByteArray&) { return readyFuture(); })),
              QStringList());
    EXPECT_EQ(notAddedMessage({"a.txt is not an image", "b.png is empty"}),
              "Not added: a.txt is not an image; b.png is empty.");
}

// isImageData goes by the bytes, not a file name. Text and an empty array are refused, and so are
// the first eight bytes of a real PNG, so the opening bytes alone are not enough.
TEST(PhotoFilesTest, PicturesAreKnownByTheirHeader) {
    EXPECT_TRUE(isImageData(pictureBytes(Qt::red, "PNG")));
    EXPECT_TRUE(isImageData(pictureBytes(Qt::red, "JPEG")));
    EXPECT_FALSE(isImageData("Grid A/2, east face, crack at the bolt pocket"));
    EXPECT_FALSE(isImageData(""));
    EXPECT_FALSE(isImageData(pictureBytes(Qt::red, "PNG").left(8)));
}

// This uses the application's real clipboard, so each step replaces what the step before it set,
// and the clipboard is cleared at the end.
TEST(QtClipboardTest, GivesCopiedFilesAndPicturesAsFileBytes) {
    QClipboard* system = QGuiApplication::clipboard();
    QtClipboard clipboard;

    auto* copied = new QMimeData;
    // Only local file URLs count as files: the https address is dropped, and "c d.png" comes back
    // as a plain path with its space.
    copied->setUrls({QUrl::fromLocalFile("/photos/a.jpg"), QUrl("https://example.com/b.jpg"),
                     QUrl::fromLocalFile("/photos/c d.png")});
    system->setMimeData(copied);
    EXPECT_EQ(clipboard.files(), QStringList({"/photos/a.jpg", "/photos/c d.png"}));
    // A clipboard that holds only URLs has no picture, so image() yields empty bytes.
    EXPECT_TRUE(await(clipboard.image()).isEmpty());

    const QByteArray jpeg = pictureBytes(Qt::green, "JPEG");
    auto* offered = new QMimeData;
    // Bytes offered as image/jpeg come back unchanged, and no file list is reported alongside
    // them.
    offered->setData("image/jpeg", jpeg);
    system->setMimeData(offered);
    EXPECT_EQ(await(clipboard.image()), jpeg);
    EXPECT_TRUE(clipboard.files().isEmpty());

    QImage screenshot(30, 20, QImage::Format_RGB32);
    screenshot.fill(Qt::blue);
    // A bare QImage has no file bytes, so image() has to produce some. The result passes
    // isImageData and decodes back to the same 30 by 20 blue picture.
    system->setImage(screenshot);
    const QByteArray png = await(clipboard.image());
    ASSERT_TRUE(isImageData(png));
    const QImage back = QImage::fromData(png);
    EXPECT_EQ(back.size(), QSize(30, 20));
    EXPECT_EQ(back.pixel(5, 5), QColor(Qt::blue).rgb());
    system->clear();
}

TEST(ThumbnailTest, DecodesToCoverOrToFit) {
    const QByteArray photo = pictureBytes(Qt::red, "JPEG", {400, 300});
    // From 400 by 300 into a 40 by 40 box: covering scales by 40/300, giving 53 by 40; fitting
    // (third argument true) scales by 40/400, giving 40 by 30.
    EXPECT_EQ(decodeThumbnail(photo, {40, 40}).size(), QSize(53, 40));
    EXPECT_EQ(decodeThumbnail(photo, {40, 40}, true).size(), QSize(40, 30));
    // Never larger than the photo itself.
    EXPECT_EQ(decodeThumbnail(photo, {800, 800}, true).size(), QSize(400, 300));
}

TEST(ThumbnailTest, CacheKeepsPicturesWithinItsBound) {
    // Each 250 by 100 ARGB32 picture takes 250 × 100 × 4 = 100 000 bytes, so a 300 000-byte budget
    // holds three. After ten puts, key "9" is kept and key "0" is gone.
    ThumbnailCache cache(300 * 1000);
    QImage picture(250, 100, QImage::Format_ARGB32);  // 100 000 bytes
    picture.fill(Qt::red);
    for (int i = 0; i < 10; ++i) cache.put(QString::number(i), picture);
    EXPECT_LE(cache.totalBytes(), cache.budget());
    EXPECT_FALSE(cache.find("9").isNull());
    EXPECT_TRUE(cache.find("0").isNull());
    // A null picture is not kept, so looking up its key gives a null image.
    cache.put("none", QImage());
    EXPECT_TRUE(cache.find("none").isNull());
}

TEST(ThumbnailTest, PictureShownAgainComesFromTheCache) {
    testing::Harness h;
    Project& project = h.add(exampleProject());
    Structure& p2 = *project.structures()[1];
    Photo* photo = await(h.state->addPhoto(project, p2, pictureBytes(Qt::red, "JPEG", {400, 300})));
    const QString fileId = *photo->fileId;
    // This first load decodes from the stored file and puts the 72 by 72 thumbnail in the cache.
    ASSERT_FALSE(await(loadThumbnail(*h.state, fileId, {72, 72})).isNull());

    // The file goes from the disk and from the photo cache: a size shown before is still
    // there, another is not.
    await(h.store->deletePhoto(fileId));
    h.state->photoCache().remove(fileId);
    // Covering 72 by 72 from 400 by 300 scales by 72/300, giving 96 by 72, served from the cache
    // because the file is gone. The 60 by 60 size was never decoded, so it comes back null.
    EXPECT_EQ(await(loadThumbnail(*h.state, fileId, {72, 72})).size(), QSize(96, 72));
    EXPECT_TRUE(await(loadThumbnail(*h.state, fileId, {60, 60})).isNull());
    EXPECT_LE(ThumbnailCache::of(*h.state).totalBytes(), ThumbnailCache::of(*h.state).budget());
}

// A failed open is reported with the file's name, and readAll then gives empty bytes.
QByteArray fixturePhoto(const char* name) {
    QFile file(QStringLiteral(KESTROVA_FIXTURES "/photos/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// readPhotoFile accepts the file despite its damaged EXIF data. The added photo has no capture
// time, and its sha256 is the hex SHA-256 of the bytes that were read.
TEST(PhotoFilesTest, AFileWithDamagedExifDataIsStillAPhotoAndAddsWithNoCaptureTime) {
    testing::TempDir dir;
    const QString path = dir.file("damaged.jpg");
    testing::writeAll(path, fixturePhoto("damaged_exif.jpg"));
    const PhotoFile file = readPhotoFile(path);
    ASSERT_TRUE(file.accepted()) << file.problem.toStdString();

    testing::Harness h;
    Project& project = h.add(exampleProject());
    Structure& s = *project.structures()[1];
    const Photo* photo = await(h.state->addPhoto(project, s, file.bytes));
    EXPECT_FALSE(photo->capturedAt.has_value());
    EXPECT_EQ(photo->sha256,
              QCryptographicHash::hash(file.bytes, QCryptographicHash::Sha256).toHex());
}

TEST(ThumbnailTest, APhotoTaggedAsTurnedIsShownUpright) {
    // Stored 40 wide and 20 high, tagged to be turned a quarter clockwise.
    const QByteArray turned = fixturePhoto("turned.jpg");
    ASSERT_EQ(QImageReader(QString(KESTROVA_FIXTURES "/photos/turned.jpg")).size(), QSize(40, 20));
    // The orientation tag is applied before scaling, so the upright photo is 20 by 40. Fitting 100
    // by 100 keeps 20 by 40, because it never grows; covering 10 by 10 scales by 10/20, giving 10
    // by 20.
    EXPECT_EQ(decodeThumbnail(turned, {100, 100}, true).size(), QSize(20, 40));
    EXPECT_EQ(decodeThumbnail(turned, {10, 10}).size(), QSize(10, 20));
}

}  // namespace
}  // namespace kestrova
