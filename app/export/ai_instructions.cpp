/*
 * Returns fixed drafting instructions for the export folder with the job's title as the last line.
 * The text is a UTF-16 literal, so QString::fromUtf16 reads it with no decoding of its non-ASCII
 * punctuation at run time.
 */
#include "export/ai_instructions.h"

namespace kestrova {
namespace {

// Ends with "Project: " and its space: the job's title follows on the same line.
constexpr char16_t kInstructions[] =
    u"# Instructions for writing the report\n"
    u"\n"
    u"You are helping a structural engineer write a Kestrova report.\n"
    u"This folder holds everything recorded on site:\n"
    u"\n"
    u"- summary.md: every test and observation, grouped as Project > Area > Structure.\n"
    u"  Lines marked **FLAG** went past a limit or answer the engineer set.\n"
    u"- photos/: the site photos, in folders by area and structure. File names say\n"
    u"  which test and item each photo belongs to.\n"
    u"- project.json: the same data in full, if you need detail.\n"
    u"\n"
    u"Please draft a report with:\n"
    u"\n"
    u"1. Executive summary: overall condition and the most urgent items.\n"
    u"2. Scope, site details, inspection date, method and equipment.\n"
    u"3. A summary table: area, structure, condition (Good / Fair / Poor / Very poor),\n"
    u"   key defects.\n"
    u"4. Findings per structure, referring to the photos by file name. Describe what\n"
    u"   each photo shows if you can see it.\n"
    u"5. Recommendations and a prioritised repair list (urgent, short term, monitor).\n"
    u"6. Limitations: only what was visible and tested on the day; tests marked\n"
    u"   \"not done\" or \"skipped\" with their reasons.\n"
    u"\n"
    u"Rules:\n"
    u"- Use only what is in this folder. Do not invent readings or defects.\n"
    u"- If something is unclear or missing, list it as a question for the engineer.\n"
    u"- Do not state that a structure is structurally adequate; that is the\n"
    u"  engineer's judgement. Mark the report DRAFT for engineer review.\n"
    u"- Use Australian spelling and SI units, and Australian Standards (AS 3600 for\n"
    u"  concrete durability, cover and exposure classification).\n"
    u"\n"
    u"Project: ";

}  // namespace

QString buildAiInstructions(const Project& project) {
    // fromUtf16 reads up to the array's terminating zero; the title and a newline finish the
    // "Project: " line the text ends with, so the result always ends in a newline.
    return QString::fromUtf16(kInstructions) + project.title() + u'\n';
}

}  // namespace kestrova
