// A photo's fingerprint and capture time: worked out from its bytes and its EXIF data, and
// kept in the job document.
#include <gtest/gtest.h>

#include <QFile>

#include "models/models.h"
#include "models/photo_evidence.h"

namespace kestrova {
namespace {

// Reads a photo from the fixtures directory. A file that will not open is recorded as a failure
// without stopping the test.
QByteArray fixturePhoto(const char* name) {
    QFile file(QStringLiteral(KESTROVA_FIXTURES "/photos/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// Each digest is 64 lowercase hex characters, two for each of the 32 bytes of the hash.
TEST(PhotoEvidence, Sha256IsLowercaseHexOfTheBytes) {
    EXPECT_EQ(sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(PhotoEvidence, CaptureTimeComesFromTheExifData) {
    struct Case {
        const char* file;
        std::optional<QString> taken;
    };
    // When the original time carries an offset, it is moved to UTC and written with a Z; without
    // an offset it stays local. The last four files give no time at all.
    const Case cases[] = {
        // DateTimeOriginal wins over DateTime.
        {"taken.jpg", "2026-03-14T10:42:07.000"},
        // With OffsetTimeOriginal the time is an instant: held in UTC.
        {"taken_with_offset.jpg", "2026-03-14T00:42:07.000Z"},
        {"dated_only.jpg", "2025-11-02T16:05:00.000"},
        {"blank_date.jpg", std::nullopt},
        {"damaged_exif.jpg", std::nullopt},
        {"no_exif.jpg", std::nullopt},
        {"turned.jpg", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<DateTime> taken = exifCaptureTime(fixturePhoto(c.file));
        // Presence is compared first, and the text only when both sides have a value, so an
        // unexpected missing time fails without being dereferenced.
        EXPECT_EQ(taken.has_value(), c.taken.has_value()) << c.file;
        if (taken && c.taken) {
            EXPECT_EQ(taken->toIsoString(), *c.taken) << c.file;
        }
    }
}

TEST(PhotoEvidence, BytesThatAreNoPhotoOrAreCutShortGiveNoTime) {
    const QByteArray taken = fixturePhoto("taken.jpg");
    // Empty bytes, bytes that are not a photo, cut-off copies of a real photo, and a 12-byte
    // header must all give no time. The header's explicit length keeps its embedded zero bytes.
    for (const QByteArray& bytes :
         {QByteArray(), QByteArray("not a photo"), taken.left(2), taken.left(30), taken.left(60),
          QByteArray("\xFF\xD8\xFF\xE1\xFF\xFF"
                     "Exif\0\0",
                     12)})
        EXPECT_FALSE(exifCaptureTime(bytes).has_value()) << bytes.size();
    // photoEvidence still fingerprints bytes it cannot date: the hash of the cut bytes is kept.
    const PhotoEvidence cut = photoEvidence(taken.left(60));
    EXPECT_EQ(cut.sha256, sha256Hex(taken.left(60)));
}

TEST(PhotoEvidence, KeysAreWrittenAfterTakenAtOnlyWhenSetAndReadBack) {
    Photo plain;
    plain.fileId = "f1";
    // A photo with no evidence writes neither sha256 nor capturedAt, and its keys come out in this
    // fixed order.
    const Json plainJson = plain.toJson();
    std::vector<std::string> keys;
    for (const auto& [key, value] : plainJson.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"id", "fileId", "caption", "recordId", "blockId",
                                              "takenAt"}));

    Photo photo = plain;
    // Once evidence is set, both keys follow takenAt, and capturedAt is written in its UTC form.
    setEvidence(photo, photoEvidence(fixturePhoto("taken_with_offset.jpg")));
    const Json json = photo.toJson();
    keys.clear();
    for (const auto& [key, value] : json.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"id", "fileId", "caption", "recordId", "blockId",
                                              "takenAt", "sha256", "capturedAt"}));
    EXPECT_EQ(json["capturedAt"], "2026-03-14T00:42:07.000Z");
    EXPECT_EQ(Photo::fromJson(json), photo);
    EXPECT_EQ(Photo::fromJson(plainJson), plain);
}

TEST(PhotoEvidence, ACaptureTimeThatDoesNotReadIsNoneAndAMistypedFingerprintFails) {
    // Text in a non-ISO form, a number, null, empty text and a list all read as no capture time,
    // and the fingerprint is still read. A sha256 of the wrong type throws DocumentError instead.
    for (const char* captured : {R"("2026:03:14 10:42:07")", "12", "null", R"("")", "[]"}) {
        const std::string text =
            std::string(R"({"id":"p1","fileId":"f1","sha256":"ab","capturedAt":)") + captured + "}";
        const Photo photo = Photo::fromJson(Json::parse(text));
        EXPECT_FALSE(photo.capturedAt.has_value()) << captured;
        EXPECT_EQ(photo.sha256, "ab");
    }
    EXPECT_THROW(Photo::fromJson(Json::parse(R"({"sha256":12})")), DocumentError);
}

TEST(PhotoEvidence, TheDocumentKeepsThemThroughTheFastReader) {
    QFile seed(QStringLiteral(KESTROVA_FIXTURES "/fuzz/project/photo_fingerprints.json"));
    ASSERT_TRUE(seed.open(QIODevice::ReadOnly));
    const std::string text = seed.readAll().toStdString();
    // The seed holds four photos in its first structure. The first is fingerprinted and dated in
    // local time, the second is dated in UTC, and the third has neither.
    const Project project = projectFromDocument(text);
    const auto& photos = project.structures().front()->photos;
    ASSERT_EQ(photos.size(), 4u);
    auto it = photos.begin();
    EXPECT_EQ(it->sha256, "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08");
    EXPECT_EQ(it->capturedAt->toIsoString(), "2026-03-14T10:42:07.000");
    ++it;
    EXPECT_EQ(it->capturedAt->toIsoString(), "2026-03-14T00:42:07.000Z");
    ++it;
    EXPECT_TRUE(it->sha256.isEmpty());
    EXPECT_FALSE(it->capturedAt.has_value());
    // Written again, read the same way: the same project.
    EXPECT_EQ(projectFromDocument(projectDocumentText(project)), project);
    // The tree reader must build the same project from the same text as the fast reader.
    EXPECT_EQ(Project::fromJson(Json::parse(text)), project);
}

}  // namespace
}  // namespace kestrova
