// Every photo's fingerprint and capture time: stored when the photo is added, worked out on
// the first export for photos kept from before, carried by the zip and kept by its import.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>

#include "export/export_zip.h"
#include "export/import_zip.h"
#include "export/photo_paths.h"
#include "export_fixture.h"
#include "models/futures.h"
#include "models/photo_evidence.h"
#include "store/store.h"
#include "support/printers.h"

namespace kestrova {
namespace {

using testing::readAll;
using testing::readZip;
using testing::TempDir;

// Reads a fixture photo from the fixtures folder. A failed open fails the test but still returns
// empty bytes, so later checks may fail as well.
QByteArray fixturePhoto(const char* name) {
    QFile file(QStringLiteral(KESTROVA_FIXTURES "/photos/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// Worked out apart from the program's own code.
QString independentSha256(const QByteArray& bytes) {
    // Qt's hash gives the reference value, so it does not rest on the code under test. The hex
    // form is 64 characters.
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

class PhotoFingerprints : public testing::StateFixture {
  protected:
    // A minimal job "J-7" with one area "Area 1" and one structure "P1", which gives zip paths
    // such as "J-7/photos/Area 1/P1/…". Passing approved sets the status and an approval record.
    Project& addJob(bool approved = false) {
        auto job = std::make_unique<Project>();
        job->jobNumber = "J-7";
        Area& area = job->areas.append(Area{});
        area.name = "Area 1";
        Structure& s = area.structures.append(Structure{});
        s.name = "P1";
        if (approved) {
            job->status = ProjectStatus::approved;
            job->approval = Approval{"R. Ng", "CPEng", "R. Ng", DateTime::now()};
        }
        Project& added = *job;
        await(state->addProject(std::move(job)));
        return added;
    }

    // The job's photos as they were before fingerprints were kept: files with no keys.
    Project& addOlderJob(bool approved = false) {
        // addPhotoFile writes photo files straight into the job without a sha256 or capture time,
        // as photos kept from before fingerprints were.
        Project& job = addJob(approved);
        Structure& s = *job.structures().front();
        addPhotoFile(s, fixturePhoto("taken.jpg"));
        addPhotoFile(s, fixturePhoto("no_exif.jpg"));
        await(state->saveProject(job));
        return job;
    }

    QString documentText(const Project& job) const {
        // The job's saved document, read from data/project_<id>.json in the fixture's folder.
        return QString::fromUtf8(readAll(dir.path() + "/data/project_" + job.id + ".json"));
    }

    // project.json of an exported zip, and its entries by name.
    Json exportedEnvelope(const Project& job, std::map<QString, QByteArray>* entries = nullptr) {
        // Every call exports to the same out.zip in exportDir, replacing the previous export.
        const QString zip = exportDir.file("out.zip");
        await(exportZip(*state, job, zip));
        Json envelope;
        for (const testing::ZipEntry& entry : readZip(zip)) {
            // The envelope is the single entry ending in "/project.json". When a map is given,
            // every entry's bytes are also collected by name.
            if (entry.name.endsWith("/project.json"))
                envelope = Json::parse(entry.bytes.toStdString());
            if (entries) (*entries)[entry.name] = entry.bytes;
        }
        return envelope;
    }

    TempDir exportDir;
};

TEST_F(PhotoFingerprints, AddingAPhotoStoresItsSha256AndCaptureTime) {
    struct Case {
        const char* file;
        std::optional<QString> captured;
    };
    // A time with an offset comes back as a UTC string ending in "Z". A time without one has no
    // zone suffix. No EXIF, or damaged EXIF, gives no time.
    const Case cases[] = {{"taken.jpg", "2026-03-14T10:42:07.000"},
                          {"taken_with_offset.jpg", "2026-03-14T00:42:07.000Z"},
                          {"no_exif.jpg", std::nullopt},
                          // Damaged EXIF data: the photo is still added, with no time.
                          {"damaged_exif.jpg", std::nullopt}};
    Project& job = addJob();
    Structure& s = *job.structures().front();
    for (const Case& c : cases) {
        const QByteArray bytes = fixturePhoto(c.file);
        // addPhoto reads the fingerprint and time from the bytes when the photo is added.
        const Photo* photo = await(state->addPhoto(job, s, bytes));
        EXPECT_EQ(photo->sha256, independentSha256(bytes)) << c.file;
        EXPECT_EQ(
            photo->capturedAt ? std::optional(photo->capturedAt->toIsoString()) : std::nullopt,
            c.captured)
            << c.file;
        // The file is kept as photos/<fileId>.jpg with the bytes unchanged.
        EXPECT_EQ(readAll(dir.path() + "/photos/" + *photo->fileId + ".jpg"), bytes);
    }
    // The saved job holds them. (The reload lets go of `job`.)
    const QString jobId = job.id;
    reload();
    const Project& loaded = *state->projectById(jobId);
    const auto& photos = loaded.structures().front()->photos;
    ASSERT_EQ(photos.size(), std::size(cases));
    // The first photo's capture time survives the save and reload.
    EXPECT_EQ(photos.begin()->capturedAt->toIsoString(), "2026-03-14T10:42:07.000");
    // Every photo, with or without a time, has a 64-character hex SHA-256.
    for (const Photo& photo : photos) EXPECT_EQ(photo.sha256.size(), 64);
}

TEST_F(PhotoFingerprints, TheZipHoldsTheOriginalBytesThatHashToTheListedSha256) {
    Project& job = addJob();
    Structure& s = *job.structures().front();
    for (const char* file : {"taken.jpg", "turned.jpg"})
        await(state->addPhoto(job, s, fixturePhoto(file)));
    std::map<QString, QByteArray> entries;
    const Json envelope = exportedEnvelope(job, &entries);
    // The photos of the only structure are listed in order. photoFiles maps each photo id to its
    // path inside the zip folder.
    const Json& photos = envelope["project"]["areas"][0]["structures"][0]["photos"];
    ASSERT_EQ(photos.size(), 2u);
    for (const Json& photo : photos) {
        const QString path =
            QString::fromStdString(envelope["photoFiles"][photo["id"].get<std::string>()]);
        const QByteArray bytes = entries.at("J-7/" + path);
        EXPECT_EQ(QString::fromStdString(photo["sha256"]), independentSha256(bytes))
            << path.toStdString();
    }
    // The first photo is numbered 01 and labelled General, and its bytes in the zip match the
    // original file.
    EXPECT_EQ(entries.at("J-7/photos/Area 1/P1/01 General.jpg"), fixturePhoto("taken.jpg"));
    EXPECT_EQ(photos[0]["capturedAt"], "2026-03-14T10:42:07.000");
    // A photo with no capture time has no capturedAt key at all, rather than a null.
    EXPECT_FALSE(photos[1].contains("capturedAt"));
}

TEST_F(PhotoFingerprints, AnOlderJobGetsThemOnExportAndKeepsThem) {
    Project& job = addOlderJob();
    // Before the first export the document holds no sha256 anywhere.
    ASSERT_FALSE(documentText(job).contains("sha256"));
    const Json envelope = exportedEnvelope(job);
    const Json& inZip = envelope["project"]["areas"][0]["structures"][0]["photos"];
    EXPECT_EQ(QString::fromStdString(inZip[0]["sha256"]),
              independentSha256(fixturePhoto("taken.jpg")));
    EXPECT_EQ(inZip[0]["capturedAt"], "2026-03-14T10:42:07.000");
    EXPECT_EQ(QString::fromStdString(inZip[1]["sha256"]),
              independentSha256(fixturePhoto("no_exif.jpg")));

    // The job keeps them, on disk too.
    const Photo first = *job.structures().front()->photos.begin();
    // The export also set the fingerprint on the job in memory.
    EXPECT_EQ(first.sha256, independentSha256(fixturePhoto("taken.jpg")));
    // The export's save must finish before the reload, or the reloaded job could miss the new
    // keys.
    await(store->whenIdle());
    const QString jobId = job.id;
    reload();
    const Photo& kept = *state->projectById(jobId)->structures().front()->photos.begin();
    EXPECT_EQ(kept.sha256, first.sha256);
    EXPECT_EQ(kept.capturedAt, first.capturedAt);
}

TEST_F(PhotoFingerprints, AnApprovedJobExportsThemButDoesNotChange) {
    Project& job = addOlderJob(true);
    // Pending writes are waited for before the snapshot, so they are not mistaken for a change
    // made by the export.
    await(store->whenIdle());
    const QString before = documentText(job);
    const Json envelope = exportedEnvelope(job);
    EXPECT_EQ(QString::fromStdString(
                  envelope["project"]["areas"][0]["structures"][0]["photos"][0]["sha256"]),
              independentSha256(fixturePhoto("taken.jpg")));
    // An approved job gets fingerprints in the zip only. Its photos in memory stay without them,
    // and its document on disk stays byte for byte the same.
    EXPECT_TRUE(job.structures().front()->photos.begin()->sha256.isEmpty());
    await(store->whenIdle());
    EXPECT_EQ(documentText(job), before);
}

TEST_F(PhotoFingerprints, ImportKeepsWhatTheZipSays) {
    Project& job = addJob();
    Structure& s = *job.structures().front();
    await(state->addPhoto(job, s, fixturePhoto("taken_with_offset.jpg")));
    // A copy, because the import below may change the photo list the reference points into.
    const Photo original = *s.photos.begin();
    const QString zip = exportDir.file("out.zip");
    await(exportZip(*state, job, zip));

    // Taken in again beside its job: a copy with its own id, the same photos.
    const Project* imported = await(importZip(*state, zip));
    // Importing beside the original gives the copy its own id.
    ASSERT_NE(imported->id, job.id);
    const Photo& photo = *imported->structures().front()->photos.begin();
    EXPECT_EQ(photo.sha256, original.sha256);
    EXPECT_EQ(photo.capturedAt, original.capturedAt);
    // The import writes the photo's file into this store, and its bytes still hash to the kept
    // sha256.
    EXPECT_EQ(independentSha256(readAll(dir.path() + "/photos/" + *photo.fileId + ".jpg")),
              photo.sha256);
}

}  // namespace
}  // namespace kestrova
