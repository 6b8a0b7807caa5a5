/*
 * Links a record of a follow-up job to the matching record of the visit before, and copies answers
 * across. lastVisitFor runs earlierVisitState, then earlierStructureOf, then recordsOf and
 * matchRecords. For each earlier answer it also runs resultsFor on a one-block template to learn
 * whether that answer was flagged. fillFromLastTime consumes the resulting LastVisit, and
 * linesByBlock uses the same one-block line counts to slice a whole form's results. hasAnswer
 * decides for each block kind what counts as answered.
 */
#include "calc/last_visit.h"

#include <algorithm>

#include "calc/answers.h"
#include "calc/format.h"
#include "calc/table_rows.h"

namespace kestrova {
namespace {

// Used to leave headers, instructions and photos out when answers are sliced, compared and filled.
bool isFormItem(const Block& block) {
    return block.kind != BlockKind::header && block.kind != BlockKind::instruction &&
           block.kind != BlockKind::photo;
}

// A template of one block: resultsFor over it gives that block's lines alone.
TestTemplate onlyBlock(const TestTemplate& tmpl, const Block& block) {
    TestTemplate one;
    // The copy keeps the template's id and name and holds only the one block.
    one.id = tmpl.id;
    one.name = tmpl.name;
    one.blocks = {block};
    return one;
}

}  // namespace

EarlierVisit earlierVisitState(const Project& project, const Project* earlier) {
    if (project.previousProjectId.isEmpty()) return EarlierVisit::none;
    // An earlier job found under a different id counts as not here, the same as none.
    if (!earlier || earlier->id != project.previousProjectId) return EarlierVisit::notHere;
    return EarlierVisit::here;
}

const Structure* earlierStructureOf(const Structure& structure, const Project* earlier) {
    if (!earlier || structure.previousStructureId.isEmpty()) return nullptr;
    // The earlier job's areas are searched in order, and the first structure with the linked id
    // wins.
    for (const Area& area : earlier->areas)
        for (const Structure& s : area.structures)
            if (s.id == structure.previousStructureId) return &s;
    return nullptr;
}

std::vector<const TestRecord*> recordsOf(const Structure& structure, const QString& templateId) {
    std::vector<const TestRecord*> out;
    for (const TestRecord& r : structure.records)
        if (r.templateId == templateId) out.push_back(&r);
    return out;
}

std::vector<int> matchRecords(const std::vector<const TestRecord*>& now,
                              const std::vector<const TestRecord*>& before) {
    std::vector<int> match(now.size(), -1);
    std::vector<bool> used(before.size(), false);
    // In the first pass each record takes the first unused earlier record with the same label. For
    // example, labels now [A, B, C] against before [B, X] give B→0 here; in the second pass A
    // takes 1, C stays -1, and the result is [1, 0, -1].
    for (std::size_t i = 0; i < now.size(); ++i) {
        for (std::size_t j = 0; j < before.size(); ++j) {
            if (used[j] || before[j]->label != now[i]->label) continue;
            match[i] = static_cast<int>(j);
            used[j] = true;
            break;
        }
    }
    // next only moves forward, because the slots behind it stay used.
    std::size_t next = 0;
    for (std::size_t i = 0; i < now.size(); ++i) {
        if (match[i] >= 0) continue;
        while (next < before.size() && used[next]) ++next;
        // Once the earlier records run out, the records still unmatched keep -1.
        if (next == before.size()) break;
        match[i] = static_cast<int>(next);
        used[next] = true;
    }
    return match;
}

std::vector<BlockLines> linesByBlock(const TestTemplate& tmpl, const TestRecord& record,
                                     const QString& exposure) {
    std::vector<BlockLines> out;
    // The whole form's lines are computed once, and `at` walks through them block by block.
    const std::vector<ResultLine> all = resultsFor(tmpl, record, exposure);
    std::size_t at = 0;
    for (const Block& block : tmpl.blocks) {
        // The slicing relies on skipped blocks giving no lines in `all`, and each kept block takes
        // the next n lines.
        if (!isFormItem(block) || !answerOf(record, block.id)) continue;
        // The number of lines a block gives does not depend on the rest of the form; only
        // its label may (a shared label is shown under its header), so the lines are taken
        // from the whole form's list.
        const std::size_t n = resultsFor(onlyBlock(tmpl, block), record, exposure).size();
        if (n == 0) continue;
        // min keeps the slice inside `all` should the counts disagree.
        const std::size_t end = std::min(all.size(), at + n);
        out.push_back({&block, std::vector<ResultLine>(all.begin() + std::ptrdiff_t(at),
                                                       all.begin() + std::ptrdiff_t(end))});
        at = end;
    }
    return out;
}

const LastAnswer* LastVisit::answerFor(const QString& blockId) const {
    const auto it = answers.find(blockId);
    return it == answers.end() ? nullptr : &it->second;
}

LastVisit lastVisitFor(const Project& project, const Structure& structure, const TestRecord& record,
                       const Project* earlier, const TemplateLookup& templateFor) {
    LastVisit last;
    switch (earlierVisitState(project, earlier)) {
        case EarlierVisit::none:
            return last;
        case EarlierVisit::notHere:
            last.state = LastVisit::State::earlierVisitNotHere;
            return last;
        case EarlierVisit::here:
            break;
    }
    last.earlierProject = earlier;
    last.earlierStructure = earlierStructureOf(structure, earlier);
    // A structure that is new on this visit leaves the state at none, although earlierProject is
    // set.
    if (!last.earlierStructure) return last;

    last.state = LastVisit::State::noEarlierRecord;
    const std::vector<const TestRecord*> now = recordsOf(structure, record.templateId);
    const std::vector<const TestRecord*> before =
        recordsOf(*last.earlierStructure, record.templateId);
    // A record that is not among the structure's records of its template stays at noEarlierRecord.
    const auto self = std::find(now.begin(), now.end(), &record);
    if (self == now.end()) return last;
    // The record's position among `now` picks its entry in the match list.
    const int match = matchRecords(now, before)[static_cast<std::size_t>(self - now.begin())];
    if (match < 0) return last;

    last.state = LastVisit::State::found;
    last.earlierRecord = before[static_cast<std::size_t>(match)];
    // Without a lookup or a held template the state is still found, but `answers` stays empty.
    last.earlierTemplate = templateFor ? templateFor(*last.earlierRecord) : nullptr;
    if (!last.earlierTemplate) return last;
    // Earlier answers are judged with the earlier structure's exposure, not the current one.
    const QString& exposure = last.earlierStructure->exposure;
    for (const Block& block : last.earlierTemplate->blocks) {
        if (!isFormItem(block)) continue;
        const Json* stored = answerOf(*last.earlierRecord, block.id);
        if (!stored) continue;
        const std::vector<ResultLine> lines =
            resultsFor(onlyBlock(*last.earlierTemplate, block), *last.earlierRecord, exposure);
        // The answer is flagged when any line of its block alone is at flag level.
        const bool flagged = std::any_of(lines.begin(), lines.end(), [](const ResultLine& l) {
            return l.level == LineLevel::flag;
        });
        // emplace keeps the first answer if a block id repeats in the earlier template.
        last.answers.emplace(block.id, LastAnswer{*stored, flagged});
    }
    return last;
}

bool hasAnswer(const Block& block, const TestRecord& record) {
    const Json* stored = answerOf(record, block.id);
    if (!stored) return false;
    switch (block.kind) {
        // Multi-choice and readings store arrays, and an empty array counts as unanswered.
        case BlockKind::multi:
        case BlockKind::readings:
            return stored->is_array() && !stored->empty();
        case BlockKind::table:
            // A table counts once any cell has text, a number or a true tick; rows without cells,
            // empty cells and false ticks do not count.
            for (const TableRowView& row : tableRowViews(block, *stored)) {
                if (!row.cells) continue;
                for (const Json& cell : *row.cells)
                    if (!textIsEmpty(cell) && !(cell.is_boolean() && !cell.get<bool>()))
                        return true;
            }
            return false;
        default:
            // Any other kind counts when its text is not blank after trimming, and numbers and
            // booleans always count.
            return !textIsBlank(*stored);
    }
}

QStringList fillFromLastTime(const TestTemplate& tmpl, TestRecord& record, const LastVisit& last) {
    QStringList filled;
    // Nothing is filled unless a record was matched and its template is held.
    if (last.state != LastVisit::State::found || !last.earlierTemplate) return filled;
    for (const Block& block : tmpl.blocks) {
        if (!isFormItem(block) || hasAnswer(block, record)) continue;
        const LastAnswer* answer = last.answerFor(block.id);
        if (!answer) continue;
        // A block whose kind changed between the two forms stores its answer in another shape.
        const Block* before = last.earlierTemplate->blockById(block.id);
        // The block is also skipped when the earlier answer was itself unanswered by hasAnswer's
        // rules.
        if (!before || before->kind != block.kind || !hasAnswer(*before, *last.earlierRecord))
            continue;
        // The stored answer is copied into the record under the block's id key.
        record.values()[idKey(block.id)] = answer->value;
        filled << block.id;
    }
    // The record is stamped once, however many blocks were filled.
    if (!filled.isEmpty()) record.updatedAt = DateTime::now();
    return filled;
}

}  // namespace kestrova
