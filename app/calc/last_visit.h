#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "calc/results.h"
#include "models/project.h"
#include "models/test_template.h"

// The visit before: the job a follow-up job was started from, and what was found there.
namespace kestrova {

// The template a record was made with (the state's templateFor), or null when it is not held.
using TemplateLookup = std::function<const TestTemplate*(const TestRecord&)>;

// How a job stands to the visit before it.
enum class EarlierVisit {
    // The job follows none: a first visit.
    none,
    // The job follows one whose job is not in the data folder (deleted, or never brought
    // here). The link is kept; there is nothing to compare with.
    notHere,
    // The job of the visit before is here.
    here,
};

// The state of the link, given the job the caller found under project.previousProjectId
// (null when none). A job found under another id counts as not here.
EarlierVisit earlierVisitState(const Project& project, const Project* earlier);

// The structure of the earlier job that this one follows, or null when it follows none or the
// earlier job no longer has it.
const Structure* earlierStructureOf(const Structure& structure, const Project* earlier);

// The structure's records of one template, in their order.
std::vector<const TestRecord*> recordsOf(const Structure& structure, const QString& templateId);

// Pairs the records of one template on two visits: first by equal label, in order, each
// earlier record used once; then the records left over, by their order. Gives, for each
// record of `now`, the index of its match in `before` or -1.
std::vector<int> matchRecords(const std::vector<const TestRecord*>& now,
                              const std::vector<const TestRecord*>& before);

// The result lines of one answered block of a record, as resultsFor gives them (labels and
// all).
struct BlockLines {
    const Block* block = nullptr;
    std::vector<ResultLine> lines;
};
// resultsFor split by block: one entry per block that gave lines, in block order.
std::vector<BlockLines> linesByBlock(const TestTemplate& tmpl, const TestRecord& record,
                                     const QString& exposure);

// Last time's answer to one item of the form.
struct LastAnswer {
    // The answer as it was stored.
    Json value;
    // Whether a result line of the item was flagged.
    bool flagged = false;
};

// What the visit before holds for one record of a follow-up job.
struct LastVisit {
    enum class State {
        // The job follows no visit, or the structure is new on this visit.
        none,
        // The job follows a visit whose job is not here.
        earlierVisitNotHere,
        // The structure was there last time, but without a matching test entry.
        noEarlierRecord,
        // The matching record was found.
        found,
    };
    State state = State::none;
    const Project* earlierProject = nullptr;
    const Structure* earlierStructure = nullptr;
    const TestRecord* earlierRecord = nullptr;
    // The template of the earlier record; null when it is not held (then `answers` is empty).
    const TestTemplate* earlierTemplate = nullptr;
    // Block id to last time's answer, for every block answered last time.
    std::map<QString, LastAnswer> answers;

    // Last time's answer to a block, or null.
    const LastAnswer* answerFor(const QString& blockId) const;
};

// Finds last time's record for a record of a structure of `project`: the structure it
// follows, and there the record of the same template id (any version) matched by
// matchRecords among the records of that template.
LastVisit lastVisitFor(const Project& project, const Structure& structure, const TestRecord& record,
                       const Project* earlier, const TemplateLookup& templateFor);

// Whether a block has an answer in the record, as the answered count counts it.
bool hasAnswer(const Block& block, const TestRecord& record);

// Copies last time's answers into the blocks of `tmpl` that have none in `record`, where the
// earlier form had a block of the same id and kind; never overwrites an answer and never
// copies photos. Stamps the record when it filled anything. Gives the ids of the blocks
// filled, in block order; the caller saves.
QStringList fillFromLastTime(const TestTemplate& tmpl, TestRecord& record, const LastVisit& last);

}  // namespace kestrova
