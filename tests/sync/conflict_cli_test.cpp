// kestrova-cli conflicts and merge: the conflict copies of a data folder, and merging one back.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "cli_runner.h"
#include "models/project.h"
#include "support/temp_dir.h"

namespace kestrova {
namespace {

using testing::readAll;
using testing::runCli;
using testing::TempDir;
using testing::writeAll;

// A job as two machines left it: the job's own document, and a syncing tool's copy of it
// beside it that changed the client and the width of Crack 1 on P1 and filled in a test on P2.
class ConflictCliTest : public ::testing::Test {
  protected:
    // The copy starts as a copy of the job, so its areas, structures and records share ids with
    // the original's. Only the client and Crack 1's width differ on both sides.
    void SetUp() override {
        Project job;
        job.name = "Pump base";
        job.client = "Acme";
        Area& area = job.areas.append(Area{});
        Structure& p1 = area.structures.append(Structure{});
        p1.name = "P1";
        TestRecord& crack = p1.records.append(TestRecord{});
        crack.templateId = "cracking";
        crack.label = "Crack 1";
        crack.values() = {{"width", 0.4}};
        area.structures.append(Structure{}).name = "P2";
        jobId = job.id;

        Project theirs = job;
        theirs.client = "Acme Ltd";
        // P1 was appended first, so index 0 is P1; its width goes from 0.4 to 0.6 in the copy
        // only.
        theirs.structures()[0]->records[0].values()["width"] = 0.6;
        // P2 gains a test and a photo tied to it by recordId. They exist only in the copy, so a
        // merge should keep them whichever side is preferred.
        TestRecord& safety = theirs.structures()[1]->records.append(TestRecord{});
        safety.templateId = "safety";
        Photo& photo = theirs.structures()[1]->photos.append(Photo{});
        photo.fileId = "f1";
        photo.recordId = safety.id;

        // Creates the data folder itself, since an empty name leaves the path ending in "/data/".
        QDir().mkpath(dataFile({}));
        writeAll(jobFile(), QByteArray::fromStdString(projectDocumentText(job)));
        writeAll(copyFile(), QByteArray::fromStdString(projectDocumentText(theirs)));
    }
    QString dataFile(const QString& name) const { return dir.path() + "/data/" + name; }
    QString jobFile() const { return dataFile("project_" + jobId + ".json"); }
    QString copyFile() const {
        // The copy lies beside the job's own file and shares its "project_" prefix, so
        // projectFiles() lists both.
        return dataFile("project_" + jobId + ".sync-conflict-20261216-120000-ABCDEFG.json");
    }
    QStringList projectFiles() const {
        return QDir(dataFile({})).entryList({"project_*"}, QDir::Files, QDir::Name);
    }
    // Takes the first tab-separated field of the whole output, which is the copy's id when exactly
    // one copy is listed.
    QString copyId() const { return runCli(dir.path(), {"conflicts"}).out.section('\t', 0, 0); }

    TempDir dir;
    QString jobId;
};

TEST_F(ConflictCliTest, ConflictsListsEachCopyWithTheJobItCopiesAndWritesNothing) {
    const QStringList before = projectFiles();
    const auto listed = runCli(dir.path(), {"conflicts"});
    ASSERT_EQ(listed.status, 0) << listed.err.toStdString();
    const QStringList lines = listed.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1);
    const QStringList fields = lines[0].split('\t');
    ASSERT_EQ(fields.size(), 3);
    // The copy gets a 36-character id of its own; the second field links it to the job it copies,
    // and the third is the job's name with a suffix.
    EXPECT_EQ(fields[0].size(), 36);
    EXPECT_NE(fields[0], jobId);
    EXPECT_EQ(fields[1], jobId);
    EXPECT_EQ(fields[2], "Pump base (conflict copy)");
    // Listing is read-only: the same project files exist afterwards.
    EXPECT_EQ(projectFiles(), before);
}

TEST_F(ConflictCliTest, MergeNamesWhatChangedOnBothSidesAndChangesNothing) {
    const QByteArray job = readAll(jobFile());
    const QString copy = copyId();
    const auto result = runCli(dir.path(), {"merge", copy});
    EXPECT_EQ(result.status, 1);
    // One line per item changed on both sides: structure, record label, field. Job-level fields
    // show "(job)" with an empty label. P2's additions, made on one side only, are not listed.
    EXPECT_EQ(result.out, "(job)\t\tclient\nP1\tCrack 1\twidth\n");
    // Exit status 1 with a last error line that points to the --prefer option.
    EXPECT_TRUE(result.err.trimmed().section('\n', -1).contains("--prefer"))
        << result.err.toStdString();
    // The job file is byte-for-byte unchanged, and the copy is still listed under the same id.
    EXPECT_EQ(readAll(jobFile()), job);
    EXPECT_EQ(copyId(), copy);
}

TEST_F(ConflictCliTest, PreferDecidesEveryItemChangedOnBothAndTheCopyGoes) {
    struct Case {
        const char* prefer;
        const char* client;
        double width;
    };
    const QString copy = copyId();
    const QByteArray job = readAll(jobFile());
    const QByteArray copyBytes = readAll(copyFile());
    // Each case restores both files from the saved bytes, because a successful merge removes the
    // copy.
    for (const Case& c : {Case{"copy", "Acme Ltd", 0.6}, Case{"original", "Acme", 0.4}}) {
        SCOPED_TRACE(c.prefer);
        // Clears every file, not only project files, so nothing left by the previous case's merge
        // affects this one.
        for (const QString& name : QDir(dataFile({})).entryList(QDir::Files))
            QFile::remove(dataFile(name));
        writeAll(jobFile(), job);
        writeAll(copyFile(), copyBytes);

        const auto result = runCli(dir.path(), {"merge", copy, "--prefer", c.prefer});
        ASSERT_EQ(result.status, 0) << result.err.toStdString();
        EXPECT_EQ(result.out, jobId + "\n");
        // After a merge, no conflicts remain and the job's own file is the only project file left.
        EXPECT_EQ(runCli(dir.path(), {"conflicts"}).out, "");
        EXPECT_EQ(projectFiles(), QStringList{"project_" + jobId + ".json"});
        const Project merged = projectFromDocument(readAll(jobFile()).toStdString());
        EXPECT_EQ(merged.name, "Pump base");
        EXPECT_EQ(merged.client, c.client);
        EXPECT_EQ(merged.structures()[0]->records[0].values()["width"], c.width);
        // What only the copy holds is kept either way, its photo with it.
        ASSERT_EQ(merged.structures()[1]->records.size(), 1u);
        ASSERT_EQ(merged.structures()[1]->photos.size(), 1u);
        EXPECT_EQ(merged.structures()[1]->photos[0].recordId,
                  merged.structures()[1]->records[0].id);
    }
}

TEST_F(ConflictCliTest, MergeRefusesBadArgumentsAndWhatIsNoCopy) {
    const QString copy = copyId();
    struct Case {
        QStringList args;
        int status;
    };
    // Status 2 covers malformed arguments: no copy, --prefer without a value, an unknown value, an
    // extra argument. Status 1 covers a well-formed id that names no copy.
    const Case cases[] = {
        {{"merge"}, 2},
        {{"merge", copy, "--prefer"}, 2},
        {{"merge", copy, "--prefer", "both"}, 2},
        {{"merge", copy, jobId}, 2},
        {{"merge", "no-such-copy"}, 1},
        {{"merge", jobId}, 1},  // a job, not a copy
    };
    const QByteArray job = readAll(jobFile());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const auto result = runCli(dir.path(), c.args);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.out, "");
        // Usage errors print the usage text. An id that names no copy puts the id itself on the
        // last error line. Neither writes to standard output.
        if (c.status == 2) {
            EXPECT_TRUE(result.err.contains("Usage: kestrova-cli"));
        } else {
            EXPECT_TRUE(result.err.trimmed().section('\n', -1).contains(c.args[1]));
        }
    }
    // No refused command touches the job file or removes the copy.
    EXPECT_EQ(readAll(jobFile()), job);
    EXPECT_EQ(copyId(), copy);
}

}  // namespace
}  // namespace kestrova
