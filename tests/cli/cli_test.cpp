/*
 * Drives the built CLI end to end, each test in a fresh temporary folder, and checks exit status,
 * stdout and stderr text and the files left on disk. The tests expect status 0 for success, 1 for
 * a failure reported on stderr, and 2 for a usage error that prints the usage text. list prints
 * one tab-separated line per project: id, title, then the updated time. list runs while another
 * process holds the folder lock, and list and summary leave the data files byte for byte as they
 * were.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSet>
#include <map>

#include "cli_runner.h"
#include "models/project.h"
#include "store/folder_lock.h"
#include "support/temp_dir.h"

namespace kestrova {
namespace {

using testing::readAll;
using testing::runCli;
using testing::TempDir;

TEST(Cli, ExampleTwiceThenListShowsBothNewestFirst) {
    TempDir dir;
    const QString data = dir.path() + "/new/folder";  // created when missing
    const auto first = runCli(data, {"example"});
    ASSERT_EQ(first.status, 0) << first.err.toStdString();
    const auto second = runCli(data, {"example"});
    ASSERT_EQ(second.status, 0) << second.err.toStdString();
    // example prints the new project's id and a newline; the two runs must give different ids,
    // each 36 characters long.
    const QString id1 = first.out.trimmed();
    const QString id2 = second.out.trimmed();
    EXPECT_EQ(id1.size(), 36);
    EXPECT_NE(id1, id2);

    const auto list = runCli(data, {"list"});
    ASSERT_EQ(list.status, 0);
    const QStringList lines = list.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    const QStringList newest = lines[0].split('\t');
    ASSERT_EQ(newest.size(), 3);
    EXPECT_EQ(newest[0], id2);
    // The title joins the job number and the project name with a middle dot.
    EXPECT_EQ(newest[1], QString::fromUtf8("EX-001 · Pipe rack pedestals (example)"));
    EXPECT_EQ(lines[1].split('\t')[0], id1);

    // The stored document reads back to a project that writes the same text again.
    const QByteArray text = readAll(data + "/data/project_" + id1 + ".json");
    // Equal bytes mean the stored text is exactly what writing the parsed project produces, so a
    // load and save leaves the file unchanged.
    EXPECT_EQ(projectDocumentText(projectFromDocument(text.toStdString())), text.toStdString());
    EXPECT_EQ(newest[2],
              projectFromDocument(readAll(data + "/data/project_" + id2 + ".json").toStdString())
                  .updatedAt.toIsoString());
}

TEST(Cli, DeleteRemovesTheProjectAndUnknownIdsFail) {
    TempDir dir;
    const QString id = runCli(dir.path(), {"example"}).out.trimmed();
    const QString other = runCli(dir.path(), {"example"}).out.trimmed();
    // Approved at versions 1 and 2; the other job's report and one of a job whose id begins
    // with this one's stay.
    const QString photos = dir.path() + "/photos/";
    // Reports of a job sit in the photos folder as report_<id>_v<version>.jpg; their contents are
    // not examined here.
    const QStringList reports = {"report_" + id + "_v1.jpg", "report_" + id + "_v2.jpg"};
    // The second name starts with report_<id>_v2 but goes on, so deleting by prefix alone would
    // take it too.
    const QStringList others = {"report_" + other + "_v1.jpg", "report_" + id + "_v2_v1.jpg"};
    for (const QString& file : reports + others) testing::writeAll(photos + file, "%PDF-1.7");

    const auto deleted = runCli(dir.path(), {"delete", id});
    EXPECT_EQ(deleted.status, 0) << deleted.err.toStdString();
    EXPECT_FALSE(QFile::exists(dir.path() + "/data/project_" + id + ".json"));
    for (const QString& file : reports) EXPECT_FALSE(QFile::exists(photos + file));
    for (const QString& file : others) EXPECT_TRUE(QFile::exists(photos + file));
    EXPECT_EQ(runCli(dir.path(), {"list"}).out.split('\t').first(), other);
    EXPECT_EQ(runCli(dir.path(), {"delete", other}).status, 0);
    EXPECT_TRUE(runCli(dir.path(), {"list"}).out.isEmpty());

    // A second delete of the same id fails with status 1 and one stderr line that names the id.
    const auto missing = runCli(dir.path(), {"delete", id});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err.count('\n'), 1);
    EXPECT_TRUE(missing.err.contains(id));
}

TEST(Cli, UntitledProjectsAndUsageErrors) {
    TempDir dir;
    QDir().mkpath(dir.path() + "/data");
    testing::writeAll(dir.path() + "/data/project_x.json",
                      R"({"id":"x","updatedAt":"2024-01-02T03:04:05.000"})");
    // With no name or job number in the document, list falls back to the title Untitled project
    // and prints the stored time unchanged.
    EXPECT_EQ(runCli(dir.path(), {"list"}).out, "x\tUntitled project\t2024-01-02T03:04:05.000\n");

    // Each is a usage error: no command, an unknown command, delete with no id, list with an extra
    // argument, and an unknown option before the command.
    for (const QStringList& args : {QStringList{}, QStringList{"frobnicate"}, QStringList{"delete"},
                                    QStringList{"list", "extra"}, QStringList{"--bogus", "list"}}) {
        const auto result = runCli(dir.path(), args);
        EXPECT_EQ(result.status, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(result.err.contains("Usage: kestrova-cli")) << args.join(' ').toStdString();
    }
    // An empty folder makes runCli leave out --data-dir; --help then exits 0 and prints the usage,
    // including that option, to stdout.
    const auto help = runCli({}, {"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.contains("--data-dir DIR"));
}

TEST(Cli, WritersRefuseAFolderHeldByAnotherProcessButReadersRun) {
    TempDir dir;
    runCli(dir.path(), {"example"});
    // The test process takes the folder lock itself and keeps it while held lives; a null result
    // means it could not be taken.
    auto held = FolderLock::tryAcquire(dir.path());
    ASSERT_NE(held, nullptr);
    // example writes, so it stops with status 1 and this one message.
    const auto refused = runCli(dir.path(), {"example"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err.trimmed(),
              "kestrova-cli: Kestrova is already open with this data folder.");
    EXPECT_EQ(runCli(dir.path(), {"list"}).out.count('\n'), 1);  // nothing was added
}

TEST(Cli, AnUnreadableDataFolderFailsWithOneLine) {
    TempDir dir;
    testing::writeAll(dir.path() + "/file", "not a folder");
    // The data folder path names a plain file, so list fails with status 1 and a single stderr
    // line.
    const auto result = runCli(dir.path() + "/file", {"list"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err.count('\n'), 1);
}

}  // namespace
}  // namespace kestrova

namespace kestrova {
namespace {

TEST(Cli, ResultsOfTheExampleShowItsFlagsStatusesAndValues) {
    TempDir dir;
    const QString id = runCli(dir.path(), {"example"}).out.trimmed();
    // Each results line is tab-separated: structure, record heading, level, item, value and note,
    // and a counts line ends the output.
    const auto result = runCli(dir.path(), {"results", id});
    ASSERT_EQ(result.status, 0) << result.err.toStdString();
    const QStringList lines = result.out.split('\n', Qt::SkipEmptyParts);

    // Gathers structure, record heading and item of every flag line in output order; these seven
    // are the flags the demo tests expect from the example's answers.
    QStringList flagged;
    for (const QString& line : lines)
        if (line.section('\t', 2, 2) == "flag")
            flagged << line.section('\t', 0, 1) + " | " + line.section('\t', 3, 3);
    EXPECT_EQ(
        flagged,
        (QStringList{
            QString::fromUtf8("P1\tCheck for cracking · Crack 1 | Vertical cracks"),
            QString::fromUtf8("P1\tCheck for cracking · Crack 1 | Cracks around anchor bolts"),
            QString::fromUtf8("P1\tCheck for cracking · Crack 1 | Crack width"),
            QString::fromUtf8("P1\tCheck for cracking · Crack 2 | Horizontal cracks"),
            QString::fromUtf8("P1\tAnchor bolt inspection · Bolt 1 | Corrosion"),
            QString::fromUtf8("P1\tAnchor bolt inspection · Bolt 1 | Cracking around bolts"),
            QString::fromUtf8("PS-04\tPipe condition | Corrosion under pipe support (CUPS)"),
        }));
    // Returns the first line whose item field matches, from the level field on, or an empty string
    // when none does.
    const auto lineFor = [&](const QString& item) {
        for (const QString& line : lines)
            if (line.section('\t', 3, 3) == item) return line.section('\t', 2);
        return QString();
    };
    EXPECT_EQ(lineFor("Crack width"), "flag\tCrack width\t0.6 mm\tMajor (> 0.5 mm)");
    EXPECT_EQ(lineFor("Tilt measured"), "ok\tTilt measured\t2 mm/m\t");
    EXPECT_TRUE(lineFor("Estimated concrete strength")
                    .startsWith("ok\tEstimated concrete strength\t32 MPa"));
    // 52 is the one reading the series drops, so Average value uses the other nine, printed to two
    // places: 38.666... shows as 38.67.
    EXPECT_EQ(lineFor("Readings dropped").section('\t', 2, 2), "52");
    // The mean of the nine readings left: 348 / 9.
    EXPECT_EQ(lineFor("Average value").section('\t', 2, 2), "38.67");
    // done, left with reason, skipped, in progress, not started, total.
    EXPECT_EQ(lines.last(), "counts\t10\t1\t1\t1\t4\t17");
}

}  // namespace
}  // namespace kestrova

namespace kestrova {
namespace {

TEST(Cli, ReportWritesThePdfInTheFormatAskedFor) {
    TempDir dir;
    const QString id = runCli(dir.path(), {"example"}).out.trimmed();
    const QString a4 = dir.path() + "/a4.pdf";
    const QString a3 = dir.path() + "/a3.pdf";
    // Without --format the report is A4; the MediaBox checks give page sizes in PDF points, 595 by
    // 842 for A4 and 842 by 1191 for A3.
    const auto plain = runCli(dir.path(), {"report", id, a4});
    ASSERT_EQ(plain.status, 0) << plain.err.toStdString();
    const auto large = runCli(dir.path(), {"report", id, a3, "--format", "A3"});
    ASSERT_EQ(large.status, 0) << large.err.toStdString();
    const QByteArray a4Bytes = readAll(a4);
    const QByteArray a3Bytes = readAll(a3);
    EXPECT_TRUE(a4Bytes.startsWith("%PDF-"));
    EXPECT_TRUE(a4Bytes.contains("/MediaBox [0 0 595.000000 842.000000]"));
    EXPECT_TRUE(a3Bytes.contains("/MediaBox [0 0 842.000000 1191.000000]"));
    EXPECT_FALSE(a3Bytes.contains("/MediaBox [0 0 595.000000 842.000000]"));
}

TEST(Cli, ReportRefusesUnknownFormatsAndProjects) {
    TempDir dir;
    const QString id = runCli(dir.path(), {"example"}).out.trimmed();
    const QString file = dir.path() + "/r.pdf";
    // Usage errors with status 2: no output path, --format with no value, a format not offered,
    // and an unknown option.
    for (const QStringList& args :
         {QStringList{"report", id}, QStringList{"report", id, file, "--format"},
          QStringList{"report", id, file, "--format", "Letter"},
          QStringList{"report", id, file, "--size", "A3"}}) {
        const auto result = runCli(dir.path(), args);
        EXPECT_EQ(result.status, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(result.err.contains("Usage: kestrova-cli")) << args.join(' ').toStdString();
    }
    // An unknown project fails with status 1, names the id, and creates no output file.
    const auto unknown = runCli(dir.path(), {"report", "no-such-id", file});
    EXPECT_EQ(unknown.status, 1);
    EXPECT_TRUE(unknown.err.contains("no-such-id"));
    EXPECT_FALSE(QFile::exists(file));
}

}  // namespace
}  // namespace kestrova

namespace kestrova {
namespace {

// Snapshots each file directly in <root>/data as name to bytes; comparing two snapshots shows
// whether a command wrote, renamed or removed anything there.
std::map<QString, QByteArray> dataFiles(const QString& root) {
    std::map<QString, QByteArray> out;
    for (const QString& name : QDir(root + "/data").entryList(QDir::Files))
        out[name] = readAll(root + "/data/" + name);
    return out;
}

// Copies left by syncing tools beside a job: listed apart under ids of their own by the
// commands that read (which write nothing), and kept apart on disk by the next that writes.
TEST(Cli, ConflictCopiesAreListedApartAndTheNextWriterKeepsThemApart) {
    TempDir dir;
    const QString id = runCli(dir.path(), {"example"}).out.trimmed();
    const QByteArray text = readAll(dir.path() + "/data/project_" + id + ".json");
    // Two conflict-copy names of the kinds syncing tools leave: one puts a sync-conflict tag after
    // the id, the other a suffix before .json.
    const QString syncthing = "project_" + id + ".sync-conflict-20261216-120000-ABCDEFG.json";
    const QString onedrive = "project_" + id + "-LAPTOP-7.json";
    // Each copy holds the job's own text with only the name changed, so the titles tell the three
    // apart while the id inside each document stays the same.
    testing::writeAll(dir.path() + "/data/" + syncthing,
                      QByteArray(text).replace("Pipe rack pedestals", "Pipe rack (site)"));
    testing::writeAll(dir.path() + "/data/" + onedrive,
                      QByteArray(text).replace("Pipe rack pedestals", "Pipe rack (office)"));
    const auto before = dataFiles(dir.path());

    const auto list = runCli(dir.path(), {"list"});
    ASSERT_EQ(list.status, 0) << list.err.toStdString();
    QStringList lines = list.out.split('\n', Qt::SkipEmptyParts);
    // Sorted because the order of the three lines is not what this test checks.
    lines.sort();
    ASSERT_EQ(lines.size(), 3);
    QSet<QString> ids;
    QStringList titles;
    for (const QString& line : lines) {
        ids.insert(line.section('\t', 0, 0));
        titles << line.section('\t', 1, 1);
    }
    EXPECT_EQ(ids.size(), 3);
    EXPECT_TRUE(ids.contains(id));
    titles.sort();
    EXPECT_EQ(
        titles,
        (QStringList{QString::fromUtf8("EX-001 · Pipe rack (office) (example) (conflict copy)"),
                     QString::fromUtf8("EX-001 · Pipe rack (site) (example) (conflict copy)"),
                     QString::fromUtf8("EX-001 · Pipe rack pedestals (example)")}));
    // summary must accept the ids list gives the copies, and neither it nor list may change any
    // data file.
    for (const QString& shown : ids)
        EXPECT_EQ(runCli(dir.path(), {"summary", shown}).status, 0) << shown.toStdString();
    EXPECT_EQ(dataFiles(dir.path()), before);

    // example writes, and this first write also settles the copies: their sync-named files are
    // gone afterwards.
    ASSERT_EQ(runCli(dir.path(), {"example"}).status, 0);
    const auto after = dataFiles(dir.path());
    EXPECT_EQ(after.count(syncthing) + after.count(onedrive), 0u);
    QSet<QString> listed;
    for (const QString& line : runCli(dir.path(), {"list"}).out.split('\n', Qt::SkipEmptyParts))
        listed.insert(line.section('\t', 0, 0));
    // The new example plus the three shown before, each now stored as project_<id>.json under the
    // id list showed for it.
    EXPECT_EQ(listed.size(), 4);
    for (const QString& shown : ids) {
        EXPECT_TRUE(listed.contains(shown)) << shown.toStdString();
        EXPECT_EQ(after.count("project_" + shown + ".json"), 1u);
    }
    const QString log = readAll(dir.path() + "/kestrova.log");
    EXPECT_TRUE(log.contains(syncthing));
    EXPECT_TRUE(log.contains(onedrive));
}

}  // namespace
}  // namespace kestrova
