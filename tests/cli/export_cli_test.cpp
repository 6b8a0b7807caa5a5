/*
 * Checks the summary, instructions, export and import commands against fresh data folders: the
 * text each prints, a zip export imported into another folder and back into its own, and the
 * refusals for a file that is not a zip, unknown ids and a missing argument.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "cli_runner.h"
#include "support/temp_dir.h"

namespace kestrova {
namespace {

using testing::runCli;
using testing::TempDir;

TEST(ExportCli, SummaryInstructionsExportAndImport) {
    TempDir dir;
    const QString data = dir.file("data");
    const QString id = runCli(data, {"example"}).out.trimmed();
    ASSERT_EQ(id.size(), 36);

    const auto summary = runCli(data, {"summary", id});
    ASSERT_EQ(summary.status, 0) << summary.err.toStdString();
    EXPECT_TRUE(summary.out.startsWith(
        QString::fromUtf8("# Kestrova: EX-001 · Pipe rack pedestals (example)\n\n")));
    // Seven, the same flags the results command lists for the example.
    EXPECT_TRUE(summary.out.contains("## Items flagged for attention (7)\n"));

    const auto instructions = runCli(data, {"instructions", id});
    ASSERT_EQ(instructions.status, 0);
    EXPECT_TRUE(instructions.out.startsWith("# Instructions for writing the report\n"));
    EXPECT_TRUE(instructions.out.endsWith(
        QString::fromUtf8("\nProject: EX-001 · Pipe rack pedestals (example)\n")));

    const QString zip = dir.file("job.zip");
    const auto exported = runCli(data, {"export", id, zip});
    ASSERT_EQ(exported.status, 0) << exported.err.toStdString();
    // A successful export prints nothing.
    EXPECT_TRUE(exported.out.isEmpty());
    ASSERT_TRUE(QFile::exists(zip));

    // Into another data folder it keeps its id; a second time into the same one it is a copy.
    const auto elsewhere = runCli(dir.file("other"), {"import", zip});
    ASSERT_EQ(elsewhere.status, 0) << elsewhere.err.toStdString();
    // Import prints the id it stored the project under, here the one the zip carried.
    EXPECT_EQ(elsewhere.out, id + "\n");
    const auto again = runCli(data, {"import", zip});
    ASSERT_EQ(again.status, 0) << again.err.toStdString();
    const QString copy = again.out.trimmed();
    // Importing into the folder that already holds the id gives a new id, and the copy's title
    // gains (imported); list shows it first.
    EXPECT_NE(copy, id);
    EXPECT_TRUE(
        runCli(data, {"list"})
            .out.startsWith(
                copy + QString::fromUtf8("\tEX-001 · Pipe rack pedestals (example) (imported)\t")));
    EXPECT_EQ(runCli(data, {"summary", copy}).out.section('\n', 1),
              summary.out.section('\n', 1));  // only the heading names the copy
}

TEST(ExportCli, RefusedImportsAndUnknownProjects) {
    TempDir dir;
    testing::writeAll(dir.file("notes.zip"), "not a zip at all");
    // A file that is not a zip fails with status 1, nothing on stdout, one fixed message, and no
    // project is added.
    const auto refused = runCli(dir.file("data"), {"import", dir.file("notes.zip")});
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.out.isEmpty());
    EXPECT_EQ(refused.err, "kestrova-cli: That file is not a zip.\n");
    EXPECT_TRUE(runCli(dir.file("data"), {"list"}).out.isEmpty());

    // Each command given an unknown id fails with status 1 naming it; export then creates no file.
    for (const QStringList& args :
         {QStringList{"summary", "nope"}, QStringList{"instructions", "nope"},
          QStringList{"export", "nope", dir.file("x.zip")}}) {
        const auto result = runCli(dir.file("data"), args);
        EXPECT_EQ(result.status, 1) << args.join(' ').toStdString();
        EXPECT_TRUE(result.err.contains("nope")) << args.join(' ').toStdString();
    }
    EXPECT_FALSE(QFile::exists(dir.file("x.zip")));
    // export with no output path is a usage error, status 2.
    EXPECT_EQ(runCli(dir.file("data"), {"export", "only-one-argument"}).status, 2);
}

}  // namespace
}  // namespace kestrova
