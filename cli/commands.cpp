/*
 * Builds the table of every command the tool knows: its name, argument text, usage summary,
 * allowed argument counts, handler and whether it draws. The tool's run function finds a command
 * here by name and checks the argument count against it. The usage lists the commands in this
 * order.
 */
#include "cli/calc_commands.h"
#include "cli/cli_context.h"
#include "cli/conflict_commands.h"
#include "cli/export_commands.h"
#include "cli/project_commands.h"
#include "cli/report_commands.h"
#include "cli/visit_commands.h"

namespace kestrova::cli {

const std::vector<Command>& commands() {
    // Built once, on the first call, as a function-local static, so the returned reference stays
    // valid for the life of the program. A "\n      " inside a summary carries it onto the next
    // usage line at the same six-space indent usage() gives the first line. Only export and report
    // set draws. A maximum above the positional count leaves room for an option and its word:
    // merge takes 1 to 3 (COPY_ID plus "--prefer side") and report takes 2 to 4 (ID FILE plus
    // "--format name").
    static const std::vector<Command> all = {
        {"list", "", "one line per project, newest first: id, title, last update (tab-separated)",
         0, 0, listProjects},
        {"example", "", "adds the example job and prints its id", 0, 0, addExample},
        {"delete", "ID", "deletes the project, its photos and its approved reports", 1, 1,
         deleteProject},
        {"results", "ID",
         "the result lines of every test: structure, test, level (ok, flag, info), item, value,\n"
         "      note (tab-separated); then \"counts\" with done, left with reason, skipped,\n"
         "      in progress, not started and total",
         1, 1, printResults},
        {"summary", "ID", "prints the project's summary as Markdown (photos not named by path)", 1,
         1, printSummary},
        {"instructions", "ID", "prints the report-drafting instructions of the project's zip", 1, 1,
         printInstructions},
        {"export", "ID FILE.zip", "writes the project's zip: photos, summary, instructions, data",
         2, 2, exportProject, true},
        {"import", "FILE.zip", "adds the project of an exported zip and prints its id", 1, 1,
         importProject},
        {"conflicts", "",
         "one line per conflict copy: its id, the id of the job it copies, its title\n"
         "      (tab-separated)",
         0, 0, listConflicts},
        {"merge", "COPY_ID [--prefer copy|original]",
         "merges the conflict copy into the job it copies and prints the job's id; what\n"
         "      changed on both sides needs --prefer, else each is named (structure, test\n"
         "      entry, item) and nothing changes",
         1, 3, mergeConflict},
        {"report", "ID FILE.pdf [--format A4|A3]",
         "writes the project's PDF report (page format A4 unless given)", 2, 4, writeReport, true},
        {"next", "ID", "starts the next inspection of the project and prints the new id", 1, 1,
         addNextVisit},
        {"changes", "ID",
         "what differs from the inspection the project follows: structure, test, item, before,\n"
         "      after, and new flag, cleared or changed (tab-separated)",
         1, 1, printChanges},
    };
    return all;
}

}  // namespace kestrova::cli
