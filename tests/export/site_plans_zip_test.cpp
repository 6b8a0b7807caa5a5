/*
 * Tests how site plans travel through a zip. exportZip writes each plan picture under plans/ with
 * a safe, distinct name. When a pin lies on the picture it adds a JPEG "_pins" copy with the pins
 * drawn, and it ends summary.md with a Site plans section. importZip brings plans, pictures and
 * pins back, gives a second import files of its own, and keeps a plan whose picture is missing. It
 * never uses a file id or path that leads out of its folder. planPaths and planExtension are
 * tested on their own.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include "export/export_zip.h"
#include "export/import_zip.h"
#include "export/plan_paths.h"
#include "export_fixture.h"
#include "models/futures.h"
#include "models/ids.h"
#include "store/store.h"
#include "support/printers.h"
#include "support/temp_dir.h"
#include "templates/templates.h"

namespace kestrova {
namespace {

using testing::readZip;
using testing::TempDir;
using testing::ZipEntry;

// A 300 by 200 picture in one colour, encoded in the given format, so pins at fractions of the
// picture land on known pixels.
QByteArray pictureBytes(const char* format, QColor color) {
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Returns nullptr when no entry has that name.
const ZipEntry* entryNamed(const std::vector<ZipEntry>& entries, const QString& name) {
    for (const ZipEntry& entry : entries)
        if (entry.name == name) return &entry;
    return nullptr;
}

class SitePlansZipTest : public testing::StateFixture {
  protected:
    // A job with P1 and P2 and two plans of the same name: a PNG with both pinned (one
    // outside the picture) and a JPEG with P2 pinned off the picture only.
    Project& addJob() {
        auto owned = std::make_unique<Project>();
        owned->jobNumber = "J-7";
        owned->name = "Mill";
        Area& north = owned->areas.append(Area{});
        north.name = "North";
        for (const char* name : {"P1", "P2"}) {
            Structure& s = north.structures.append(Structure{});
            s.name = name;
            s.type = "Pedestal";
        }
        Project& job = *owned;
        await(state->addProject(std::move(owned)));
        const QString p1 = job.areas[0].structures[0].id;
        const QString p2 = job.areas[0].structures[1].id;
        // "Ground/floor" is stored under the safe name "Ground floor", while the summary keeps the
        // original name. The pin at 0.5, 0.5 sits at the picture's centre, pixel 150, 100.
        SitePlan& ground = *await(state->addSitePlan(job, "Ground/floor", png));
        await(state->placePin(job, ground, p1, 0.5, 0.5));
        await(state->placePin(job, ground, p2, 0.2, 0.2));
        // The same safe name as the first plan, so its files get " (2)".
        SitePlan& upper = *await(state->addSitePlan(job, "Ground floor", jpeg));
        // The pin is appended directly with x = 1.5, beyond the picture's right edge. It is stored
        // and exported but never drawn.
        upper.pins.append(SitePin{p2, 1.5, 0.5});  // kept, never drawn
        await(state->saveProject(job));
        return job;
    }

    const QByteArray png = pictureBytes("PNG", Qt::white);
    const QByteArray jpeg = pictureBytes("JPEG", Qt::lightGray);
    TempDir exportDir;
    // Must stay declared after exportDir, since members are built in declaration order and this
    // path is taken from it.
    const QString zip = exportDir.file("out.zip");
};

TEST_F(SitePlansZipTest, PlansTravelInTheZipWithMarkedCopiesAndComeBack) {
    Project& job = addJob();
    await(exportZip(*state, job, zip));

    const std::vector<ZipEntry> entries = readZip(zip);
    const QString folder = "J-7 Mill/plans/";
    const ZipEntry* ground = entryNamed(entries, folder + "Ground floor.png");
    // The marked copy is always a JPEG, even though the picture it is drawn on is a PNG.
    const ZipEntry* pinned = entryNamed(entries, folder + "Ground floor_pins.jpg");
    const ZipEntry* upper = entryNamed(entries, folder + "Ground floor (2).jpg");
    ASSERT_TRUE(ground && pinned && upper);
    EXPECT_EQ(ground->bytes, png);
    EXPECT_EQ(upper->bytes, jpeg);
    // No pin of the second plan lies on its picture: no marked copy.
    EXPECT_FALSE(entryNamed(entries, folder + "Ground floor (2)_pins.jpg"));

    // The marked copy keeps the picture's size.
    const QImage marked = QImage::fromData(pinned->bytes, "JPEG");
    ASSERT_FALSE(marked.isNull());
    EXPECT_EQ(marked.size(), QSize(300, 200));
    // A dark outline where the pin is; white far from every pin.
    bool darkAtPin = false;
    // A 41 by 41 pixel box around P1's pin at the centre is searched for any dark pixel from the
    // drawn outline.
    for (int y = 80; y <= 120; ++y)
        for (int x = 130; x <= 170; ++x)
            darkAtPin = darkAtPin || marked.pixelColor(x, y).value() < 100;
    EXPECT_TRUE(darkAtPin);
    // The far corner is still close to white. The margin of 250 allows for JPEG loss.
    EXPECT_GE(marked.pixelColor(290, 190).value(), 250);

    // The summary ends with the plans and their pins in number order.
    const ZipEntry* summary = entryNamed(entries, "J-7 Mill/summary.md");
    ASSERT_TRUE(summary);
    const QString text = QString::fromUtf8(summary->bytes);
    // Pins are numbered in order. The second plan's only pin lies off its picture, so that plan
    // reports no structures placed.
    EXPECT_TRUE(text.endsWith("## Site plans\n\n"
                              "### Ground/floor\n"
                              "Picture: plans/Ground floor.png  \n\n"
                              "1. North / P1: not started\n"
                              "2. North / P2: not started\n\n"
                              "### Ground floor\n"
                              "Picture: plans/Ground floor (2).jpg  \n\n"
                              "No structures placed.\n\n"))
        << text.toStdString();

    // Another machine reads the plans, their pictures and their pins back.
    TempDir otherMachine;
    auto otherStore = std::make_shared<FileStore>(otherMachine.path());
    auto other = AppState::load(otherStore, builtInTemplates());
    Project* imported = await(importZip(*other, zip));
    ASSERT_NE(imported, nullptr);
    // Into an empty store the plans come back equal, file ids and pins included.
    EXPECT_EQ(imported->sitePlans, job.sitePlans);
    EXPECT_EQ(await(otherStore->readPhoto(imported->sitePlans[0].fileId)), png);
    EXPECT_EQ(await(otherStore->readPhoto(imported->sitePlans[1].fileId)), jpeg);

    // A second import is a copy whose plans have files of their own.
    Project* again = await(importZip(*other, zip));
    ASSERT_EQ(again->sitePlans.size(), 2u);
    // The second import gets new file ids but the same picture bytes. Its pins point at the same
    // structure ids as the first import's pins.
    EXPECT_NE(again->sitePlans[0].fileId, imported->sitePlans[0].fileId);
    EXPECT_EQ(await(otherStore->readPhoto(again->sitePlans[0].fileId)), png);
    EXPECT_EQ(again->sitePlans[0].pins.size(), 2u);
    EXPECT_EQ(again->sitePlans[0].pins[0].structureId, imported->sitePlans[0].pins[0].structureId);
}

TEST_F(SitePlansZipTest, APlanWhosePictureIsNotInTheZipIsKeptWithItsPins) {
    Project& job = addJob();
    // The second plan's file is gone from the data folder: the zip has no entry for it.
    await(store->deletePhoto(job.sitePlans[1].fileId));
    await(exportZip(*state, job, zip));
    for (const ZipEntry& entry : readZip(zip))
        EXPECT_FALSE(entry.name.contains("Ground floor (2)")) << entry.name.toStdString();

    TempDir otherMachine;
    auto otherStore = std::make_shared<FileStore>(otherMachine.path());
    auto other = AppState::load(otherStore, builtInTemplates());
    Project* imported = await(importZip(*other, zip));
    ASSERT_NE(imported, nullptr);
    ASSERT_EQ(imported->sitePlans.size(), 2u);
    EXPECT_EQ(imported->sitePlans[1], job.sitePlans[1]);
    // The plan is imported unchanged, but there is no file behind its file id. The first plan's
    // picture still arrives.
    EXPECT_FALSE(await(otherStore->readPhoto(imported->sitePlans[1].fileId)));
    EXPECT_EQ(await(otherStore->readPhoto(imported->sitePlans[0].fileId)), png);
}

TEST_F(SitePlansZipTest, PlanPathsAndFileIdsThatLeadOutOfTheirFoldersAreNeverFollowed) {
    // Plans whose file ids or paths would lead out of their folders, and one that is fine.
    const QByteArray envelope = R"({"format": "kestrova-export", "formatVersion": 1,
        "project": {"id": "p-1", "name": "Mill", "areas": [], "sitePlans": [
            {"id": "a", "name": "A", "fileId": "../../escape", "pins": []},
            {"id": "b", "name": "B", "fileId": "fine-b", "pins": []},
            {"id": "c", "name": "C", "fileId": "fine-c", "pins": []}]},
        "templates": [], "photoFiles": {},
        "planFiles": {"a": "plans/A.png", "b": "../outside.png", "c": "plans/C.png"}})";
    // The zip is written by hand. Plan a has a file id that leads up and out. Plan b has a path
    // that leads out of the Mill folder to an entry at the zip's root. Plan c is well formed.
    testing::writeZip(zip, {{"Mill/project.json", envelope},
                            {"Mill/plans/A.png", png},
                            {"outside.png", png},
                            {"Mill/plans/C.png", png}});
    Project* imported = await(importZip(*state, zip));
    ASSERT_NE(imported, nullptr);
    ASSERT_EQ(imported->sitePlans.size(), 3u);
    const SitePlan& a = imported->sitePlans[0];
    // Plan a's picture is still imported, but under a new safe file id in place of the one it came
    // with.
    EXPECT_NE(a.fileId, "../../escape");
    EXPECT_TRUE(isSafeStoreName(a.fileId));
    EXPECT_EQ(await(store->readPhoto(a.fileId)), png);  // its picture, under a safe name
    // Plan b's path is not followed, so no file is stored under its id.
    EXPECT_FALSE(await(store->readPhoto("fine-b")));
    EXPECT_EQ(await(store->readPhoto("fine-c")), png);
    // The store ends up with exactly two plan files. Sorting the expected names puts them in the
    // order the listing is compared in.
    QStringList expected{a.fileId + ".jpg", "fine-c.jpg"};
    expected.sort();
    EXPECT_EQ(photoFilesOnDisk(), expected);
}

TEST(PlanPaths, NamesAreMadeSafeAndKeptApartEvenButForCase) {
    Project job;
    // "Site/east" and "site east" differ only in case once made safe. The empty name becomes
    // Untitled.
    for (const char* name : {"Site/east", "site east", "", "Site east"})
        job.sitePlans.append(SitePlan{}).name = name;
    int n = 0;
    // The extension callback gives the second plan "png" and every other plan "jpg".
    const std::vector<PlanPath> paths = planPaths(job, [&n](const SitePlan&) {
        return ++n == 2 ? QStringLiteral("png") : QStringLiteral("jpg");
    });
    std::vector<std::pair<QString, QString>> got;
    // The fourth plan would clash with the first and become "(2)". That name is already taken by
    // the second plan's marked copy "site east (2)_pins.jpg", even though the pictures' extensions
    // differ, so the fourth plan gets "(3)".
    for (const PlanPath& path : paths) got.emplace_back(path.picture, path.pinned);
    // The last is kept from "(2)" by the second's marked copy, though its picture would differ.
    EXPECT_EQ(got, (std::vector<std::pair<QString, QString>>{
                       {"plans/Site east.jpg", "plans/Site east_pins.jpg"},
                       {"plans/site east (2).png", "plans/site east (2)_pins.jpg"},
                       {"plans/Untitled.jpg", "plans/Untitled_pins.jpg"},
                       {"plans/Site east (3).jpg", "plans/Site east (3)_pins.jpg"},
                   }));
    // planExtension decides from the picture bytes themselves.
    EXPECT_EQ(planExtension(pictureBytes("PNG", Qt::red)), "png");
    EXPECT_EQ(planExtension(pictureBytes("JPEG", Qt::red)), "jpg");
}

}  // namespace
}  // namespace kestrova
