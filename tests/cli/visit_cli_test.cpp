/*
 * Checks the next and changes commands: next starts a new job linked to an earlier one through
 * previousProjectId, and changes lists the answers that differ from the earlier visit. The test
 * edits the new job's stored document directly between commands, then checks the failures for
 * unlinked, unknown and deleted jobs and the usage errors.
 */
#include <gtest/gtest.h>

#include "cli_runner.h"
#include "models/project.h"
#include "support/printers.h"
#include "support/temp_dir.h"

namespace kestrova {
namespace {

using testing::readAll;
using testing::runCli;
using testing::TempDir;
using testing::writeAll;

// Records a failure when the status is not 0 but still returns stdout, so the test goes on.
QString ok(const testing::CliResult& result) {
    EXPECT_EQ(result.status, 0) << result.err.toStdString();
    return result.out;
}

// A failure is status 1, nothing on stdout, and one stderr line containing the reason.
void expectFailure(const testing::CliResult& result, const QString& reason) {
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(result.out.isEmpty()) << result.out.toStdString();
    EXPECT_EQ(result.err.count('\n'), 1) << result.err.toStdString();
    EXPECT_TRUE(result.err.contains(reason)) << result.err.toStdString();
}

TEST(VisitCli, NextStartsALinkedJobAndChangesListsWhatDiffers) {
    TempDir dir;
    const QString earlier = ok(runCli(dir.path(), {"example"})).trimmed();
    const QString job = ok(runCli(dir.path(), {"next", earlier})).trimmed();
    ASSERT_EQ(job.size(), 36);
    ASSERT_NE(job, earlier);

    const QString path = dir.path() + "/data/project_" + job + ".json";
    Project next = projectFromDocument(readAll(path).toStdString());
    EXPECT_EQ(next.previousProjectId, earlier);
    EXPECT_TRUE(ok(runCli(dir.path(), {"changes", job})).isEmpty());  // nothing filled in yet

    // Crack 1 of P1 again: the vertical crack gone, a diagonal one seen, the width smaller and
    // a depth measured for the first time.
    TestRecord& crack = next.structures()[0]->records.append(TestRecord{});
    crack.templateId = "cracking";
    crack.label = "Crack 1";
    crack.values() =
        Json::parse(R"({"vertical":"N","diagonal":"Y","bolts":"Y","width":0.3,"depth":5})");
    writeAll(path, QByteArray::fromStdString(projectDocumentText(next)));

    const QString crack1 = QString::fromUtf8("P1\tCheck for cracking · Crack 1\t");
    // Lines are structure, record, item, earlier, now and kind, only for items that differ:
    // vertical Y to N is cleared, diagonal N to Y a new flag, width 0.6 to 0.3 cleared, and depth,
    // missing before and shown as -, changed; bolts, Y in both, is not listed.
    EXPECT_EQ(ok(runCli(dir.path(), {"changes", job})),
              crack1 + "Vertical cracks\tYes\tNo\tcleared\n" + crack1 +
                  "Diagonal cracks\tNo\tYes\tnew flag\n" + crack1 +
                  "Crack width\t0.6 mm\t0.3 mm\tcleared\n" + crack1 +
                  "Crack depth (if visible)\t-\t5 mm\tchanged\n");

    // The earlier job links to no visit before it.
    expectFailure(runCli(dir.path(), {"changes", earlier}), "does not follow an earlier visit");
    expectFailure(runCli(dir.path(), {"changes", "nope"}), "No project with the id nope");
    expectFailure(runCli(dir.path(), {"next", "nope"}), "No project with the id nope");

    // The earlier job deleted: the link stays, and the command says the visit is not here.
    ok(runCli(dir.path(), {"delete", earlier}));
    expectFailure(runCli(dir.path(), {"changes", job}), "The earlier visit is not here");
    // The stored link still names the deleted job.
    EXPECT_EQ(projectFromDocument(readAll(path).toStdString()).previousProjectId, earlier);
}

TEST(VisitCli, UsageErrors) {
    TempDir dir;
    for (const QStringList& args : {QStringList{"next"}, QStringList{"next", "a", "b"},
                                    QStringList{"changes"}, QStringList{"changes", "a", "b"}}) {
        const auto result = runCli(dir.path(), args);
        EXPECT_EQ(result.status, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(result.err.contains("Usage:")) << args.join(' ').toStdString();
    }
    const QString help = ok(runCli(dir.path(), {"--help"}));
    EXPECT_TRUE(help.contains("  next ID\n")) << help.toStdString();
    EXPECT_TRUE(help.contains("  changes ID\n")) << help.toStdString();
}

}  // namespace
}  // namespace kestrova
