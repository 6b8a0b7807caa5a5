/*
 * Checks that the AI instruction text built for a project is a fixed block followed by one title
 * line, and that nothing else in the project changes it. The fixed block is kept here word for
 * word, so any change to the builder's wording must also be made here.
 */
#include <gtest/gtest.h>

#include "demo/demo.h"
#include "export/ai_instructions.h"
#include "support/printers.h"

namespace kestrova {
namespace {

// The block has 31 newline characters and ends with a blank line, so the title line follows
// directly after the "\n\n".
const char kFixedText[] =
    "# Instructions for writing the report\n"
    "\n"
    "You are helping a structural engineer write a Kestrova report.\n"
    "This folder holds everything recorded on site:\n"
    "\n"
    "- summary.md: every test and observation, grouped as Project > Area > Structure.\n"
    "  Lines marked **FLAG** went past a limit or answer the engineer set.\n"
    "- photos/: the site photos, in folders by area and structure. File names say\n"
    "  which test and item each photo belongs to.\n"
    "- project.json: the same data in full, if you need detail.\n"
    "\n"
    "Please draft a report with:\n"
    "\n"
    "1. Executive summary: overall condition and the most urgent items.\n"
    "2. Scope, site details, inspection date, method and equipment.\n"
    "3. A summary table: area, structure, condition (Good / Fair / Poor / Very poor),\n"
    "   key defects.\n"
    "4. Findings per structure, referring to the photos by file name. Describe what\n"
    "   each photo shows if you can see it.\n"
    "5. Recommendations and a prioritised repair list (urgent, short term, monitor).\n"
    "6. Limitations: only what was visible and tested on the day; tests marked\n"
    "   \"not done\" or \"skipped\" with their reasons.\n"
    "\n"
    "Rules:\n"
    "- Use only what is in this folder. Do not invent readings or defects.\n"
    "- If something is unclear or missing, list it as a question for the engineer.\n"
    "- Do not state that a structure is structurally adequate; that is the\n"
    "  engineer's judgement. Mark the report DRAFT for engineer review.\n"
    "- Use Australian spelling and SI units, and Australian Standards (AS 3600 for\n"
    "  concrete durability, cover and exposure classification).\n"
    "\n";

TEST(AiInstructions, FixedTextThenTheJobsTitle) {
    Project p;
    p.jobNumber = "J-12";
    p.name = "North tank";
    const QString text = buildAiInstructions(p);
    EXPECT_EQ(text,
              QString::fromUtf8(kFixedText) + QString::fromUtf8("Project: J-12 · North tank\n"));
    // The 31 newlines of the block plus the title's own newline make 32. The absence of '\r' means
    // lines end with "\n" on every platform.
    EXPECT_EQ(text.count(QChar(u'\n')), 32);
    EXPECT_FALSE(text.contains('\r'));

    // The title joins the job number and the name with " · ". With the name empty the separator
    // goes too, giving "Project: J-12". With both empty only "Project: " is left, trailing space
    // included.
    p.name.clear();
    EXPECT_TRUE(buildAiInstructions(p).endsWith("\nProject: J-12\n"));
    p.jobNumber.clear();
    EXPECT_EQ(buildAiInstructions(p), QString::fromUtf8(kFixedText) + "Project: \n");
}

// The example project's areas, tests and photos make no difference; only the job number and name
// reach the text.
TEST(AiInstructions, NothingButTheTitleChangesTheText) {
    Project example = exampleProject();
    Project bare;
    bare.jobNumber = example.jobNumber;
    bare.name = example.name;
    EXPECT_EQ(buildAiInstructions(example), buildAiInstructions(bare));
}

}  // namespace
}  // namespace kestrova
