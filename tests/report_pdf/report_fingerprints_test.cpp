// The report's photo evidence: when each photo was taken under its tile, and the appendix of
// photo fingerprints that lets a reader check the zip's files.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>

#include "models/futures.h"
#include "pdf_text.h"
#include "report_pdf/approval.h"
#include "report_pdf/report_pdf.h"
#include "store/store.h"
#include "support/printers.h"
#include "support/temp_dir.h"
#include "templates/templates.h"

namespace kestrova {
namespace {

using testing::readPdf;
using testing::TempDir;

QByteArray fixturePhoto(const char* name) {
    QFile file(QStringLiteral(KESTROVA_FIXTURES "/photos/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

QByteArray readAllOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString independentSha256(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// The text after a marker.
QString after(const QString& text, const QString& marker) {
    const qsizetype at = text.indexOf(marker);
    return at < 0 ? QString() : text.mid(at + marker.size());
}

class ReportFingerprints : public ::testing::Test {
  protected:
    void SetUp() override {
        store = std::shared_ptr<FileStore>(openStoreAt(dir.path()));
        state = AppState::load(store, builtInTemplates());
    }

    // J-7, one structure P1 in Area 1, with the fixture photos given.
    Project& job(std::initializer_list<const char*> photos, bool approved = false) {
        auto project = std::make_unique<Project>();
        project->jobNumber = "J-7";
        Area& area = project->areas.append(Area{});
        area.name = "Area 1";
        Structure& s = area.structures.append(Structure{});
        s.name = "P1";
        s.type = "Column";
        if (approved) {
            project->status = ProjectStatus::approved;
            project->approval = Approval{"R. Ng", "CPEng", "R. Ng", DateTime::now()};
        }
        Project& p = *project;
        await(state->addProject(std::move(project)));
        // Approved jobs take no photos through the screens: put them in before.
        const ProjectStatus status = p.status;
        p.status = ProjectStatus::draft;
        for (const char* name : photos) await(state->addPhoto(p, s, fixturePhoto(name)));
        p.status = status;
        await(state->saveProject(p));
        return p;
    }

    // The photos lose their keys, as photos stored before fingerprints were kept.
    void forgetFingerprints(Project& p) {
        for (Photo& photo : p.structures().front()->photos) {
            photo.sha256.clear();
            photo.capturedAt.reset();
        }
        await(state->saveProject(p));
    }

    QString reportText(const Project& p) {
        const QString text = readPdf(buildReportPdf(JobSources::of(*state, p), p)).flat();
        // The job keeps what the report found on the next turn of the event loop.
        QCoreApplication::processEvents();
        await(store->whenIdle());
        return text;
    }

    QString documentText(const Project& p) const {
        QFile file(dir.path() + "/data/project_" + p.id + ".json");
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    TempDir dir;
    std::shared_ptr<FileStore> store;
    std::unique_ptr<AppState> state;
};

TEST_F(ReportFingerprints, CaptionsSayWhenTakenAndTheAppendixListsEveryFileWithItsSha256) {
    const Project& p = job({"taken.jpg", "no_exif.jpg"});
    const QString text = reportText(p);
    EXPECT_TRUE(text.contains("Photo P1-1: General Taken 14/03/2026 10:42 Photo P1-2: General"))
        << text.toStdString();
    // Only the photo whose EXIF data says when.
    EXPECT_EQ(text.left(text.indexOf("Photo fingerprints")).count("Taken "), 1);

    const QString appendix = after(text, "Photo fingerprints");
    ASSERT_FALSE(appendix.isEmpty()) << text.toStdString();
    EXPECT_TRUE(appendix.contains("File in the zip Taken SHA-256"));
    const qsizetype first = appendix.indexOf("photos/Area 1/P1/01 General.jpg 14/03/2026 10:42 " +
                                             independentSha256(fixturePhoto("taken.jpg")));
    const qsizetype second = appendix.indexOf("photos/Area 1/P1/02 General.jpg - " +
                                              independentSha256(fixturePhoto("no_exif.jpg")));
    EXPECT_GE(first, 0) << appendix.toStdString();
    EXPECT_GT(second, first) << appendix.toStdString();
    EXPECT_FALSE(appendix.contains("changed since it was added"));
}

TEST_F(ReportFingerprints, APhotoFileChangedSinceItWasAddedIsMarked) {
    Project& p = job({"taken.jpg", "no_exif.jpg"});
    const Photo& changed = *std::next(p.structures().front()->photos.begin());
    const QString added = changed.sha256;
    QFile file(store->photoPath(*changed.fileId));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(fixturePhoto("dated_only.jpg"));
    file.close();

    const QString appendix = after(reportText(p), "Photo fingerprints");
    // The fingerprint as added, not the file's new one, and the mark beside it alone.
    EXPECT_TRUE(appendix.contains("02 General.jpg - " + added + " changed since it was added"))
        << appendix.toStdString();
    EXPECT_EQ(appendix.count("changed since it was added"), 1);
    EXPECT_FALSE(appendix.contains(independentSha256(fixturePhoto("dated_only.jpg"))));
    EXPECT_EQ(changed.sha256, added);
}

TEST_F(ReportFingerprints, PhotosWithoutFingerprintsGetThemFromTheReport) {
    Project& draft = job({"taken.jpg"});
    forgetFingerprints(draft);
    const QString text = reportText(draft);
    const QString sha256 = independentSha256(fixturePhoto("taken.jpg"));
    EXPECT_TRUE(text.contains("Taken 14/03/2026 10:42"));
    EXPECT_TRUE(after(text, "Photo fingerprints").contains(sha256));
    // The draft keeps them, on disk too.
    const Photo& photo = *draft.structures().front()->photos.begin();
    EXPECT_EQ(photo.sha256, sha256);
    EXPECT_EQ(photo.capturedAt->toIsoString(), "2026-03-14T10:42:07.000");
    EXPECT_TRUE(documentText(draft).contains(sha256));

    // An approved job shows them and stays as it was approved.
    Project& approved = job({"taken.jpg"}, true);
    forgetFingerprints(approved);
    const QString before = documentText(approved);
    EXPECT_TRUE(after(reportText(approved), "Photo fingerprints").contains(sha256));
    EXPECT_TRUE(approved.structures().front()->photos.begin()->sha256.isEmpty());
    EXPECT_EQ(documentText(approved), before);
}

TEST_F(ReportFingerprints, ApprovingAJobWhosePhotosHoldNoFingerprintsIsNotUpsetByThem) {
    Project& p = job({"taken.jpg"});
    forgetFingerprints(p);
    await(approveReport(*state, p, Approval{"R. Ng", "CPEng", "R. Ng", DateTime::now()}));
    QCoreApplication::processEvents();
    await(store->whenIdle());
    EXPECT_TRUE(p.locked());
    // The approved job is as it was signed off; its stored report shows the fingerprint.
    EXPECT_TRUE(p.structures().front()->photos.begin()->sha256.isEmpty());
    const QByteArray approved = readAllOf(store->photoPath(lockedFileId(p)));
    EXPECT_TRUE(after(readPdf(approved).flat(), "Photo fingerprints")
                    .contains(independentSha256(fixturePhoto("taken.jpg"))));
}

TEST_F(ReportFingerprints, AJobWithNoPhotoFilesHasNoAppendix) {
    Project& p = job({});
    Photo& example = p.structures().front()->photos.append(Photo{});
    example.caption = "An example photo has no file";
    const QString text = reportText(p);
    EXPECT_FALSE(text.contains("Photo fingerprints"));
    EXPECT_FALSE(text.contains("Taken "));
}

}  // namespace
}  // namespace kestrova
