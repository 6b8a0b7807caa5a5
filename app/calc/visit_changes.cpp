/*
 * Lists what reads differently in a job's records from their matches on the visit before.
 * changesSinceLastVisit walks areas, structures and records in order and pairs each record with an
 * earlier one through matchRecords, which runs once per template id and is then read in record
 * order. It passes both records' lines, grouped by block, to a Comparison. Comparison pairs items
 * by name and by position among items of that name, asks changeOf for a change kind, and appends
 * only the pairs that differ. Earlier lines left unpaired in a block are appended after it as
 * gone.
 */
#include "calc/visit_changes.h"

#include <QDate>
#include <QHash>
#include <QLocale>
#include <optional>

#include "calc/record_checks.h"

namespace kestrova {
namespace {

// One result line under the name it has in the list of changes.
struct Item {
    QString name;
    const ResultLine* line = nullptr;
};

// The items of one block's lines. The lines a reading series adds below its own carry fixed
// labels ("Average value"), so they are named after the series' line.
std::vector<Item> itemsOf(const BlockLines& block) {
    std::vector<Item> items;
    for (std::size_t i = 0; i < block.lines.size(); ++i) {
        const ResultLine& line = block.lines[i];
        // Only a readings block renames, and only after its first line, which gives the prefix:
        // lines "Rebound" and "Average value" become "Rebound" and "Rebound: Average value".
        QString name = line.label;
        if (block.block->kind == BlockKind::readings && i > 0)
            name = block.lines.front().label + QStringLiteral(": ") + line.label;
        items.push_back({name, &line});
    }
    return items;
}

// Finds the item of the same name and the same place among the items of that name.
const Item* sameItem(const std::vector<Item>& items, const QString& name, int occurrence) {
    // occurrence counts down on each item of the name, so 0 returns the first such item and 1 the
    // second; null when the earlier block has fewer items of that name, so two rows labelled alike
    // do not both pair with the first.
    for (const Item& item : items)
        if (item.name == name && occurrence-- == 0) return &item;
    return nullptr;
}

// Flag changes win over values: a line that becomes a flag is newFlag even if its value also
// changed. A missing side counts as not flagged, so a line that appears unflagged, or one that was
// unflagged and is gone, comes out as changed.
std::optional<ChangeKind> changeOf(const ResultLine* before, const ResultLine* after) {
    const bool was = before && before->level == LineLevel::flag;
    const bool is = after && after->level == LineLevel::flag;
    if (is && !was) return ChangeKind::newFlag;
    if (was && !is) return ChangeKind::cleared;
    if (!before || !after || before->value != after->value) return ChangeKind::changed;
    return std::nullopt;
}

// Appends to the caller's vector, and each VisitChange it adds points at area_ and structure_, so
// all three must outlive the list.
class Comparison {
  public:
    Comparison(const Area& area, const Structure& structure, std::vector<VisitChange>& out)
        : area_(area), structure_(structure), out_(out) {}

    void compare(const QString& test, const std::vector<BlockLines>& now,
                 const std::vector<BlockLines>& before) {
        // Only blocks present now are walked; an earlier block with no block of the same id now
        // contributes nothing.
        for (const BlockLines& block : now) {
            const std::vector<Item> after = itemsOf(block);
            std::vector<Item> earlier;
            // With several earlier blocks of the id the last one wins; with none, earlier stays
            // empty and every line now is compared with null.
            for (const BlockLines& b : before)
                if (b.block->id == block.block->id) earlier = itemsOf(b);
            // Parallel to earlier: marks the earlier items some item now has paired with.
            std::vector<bool> seen(earlier.size(), false);
            QHash<QString, int> occurrences;
            for (const Item& item : after) {
                // The count is passed before its increment: the first "Spalling" now looks for the
                // first earlier "Spalling" (0), the second for the second (1).
                const Item* match = sameItem(earlier, item.name, occurrences[item.name]++);
                // The pointer difference is match's index in earlier.
                if (match) seen[static_cast<std::size_t>(match - earlier.data())] = true;
                add(test, item.name, match ? match->line : nullptr, item.line);
            }
            // The block is answered now: a line it had last time and has no more is gone.
            for (std::size_t i = 0; i < earlier.size(); ++i)
                if (!seen[i]) add(test, earlier[i].name, earlier[i].line, nullptr);
        }
    }

  private:
    void add(const QString& test, const QString& item, const ResultLine* before,
             const ResultLine* after) {
        const std::optional<ChangeKind> kind = changeOf(before, after);
        if (!kind) return;
        // A missing side is stored as an empty value.
        out_.push_back({&area_, &structure_, test, item, before ? before->value : QString(),
                        after ? after->value : QString(), *kind});
    }

    const Area& area_;
    const Structure& structure_;
    std::vector<VisitChange>& out_;
};

}  // namespace

QString changeKindText(ChangeKind kind) {
    switch (kind) {
        case ChangeKind::newFlag:
            return QStringLiteral("new flag");
        case ChangeKind::cleared:
            return QStringLiteral("cleared");
        case ChangeKind::changed:
            return QStringLiteral("changed");
    }
    // Reached only for a value outside the three enumerators.
    return {};
}

VisitChanges changesSinceLastVisit(const Project& project, const Project* earlier,
                                   const TemplateLookup& templateFor) {
    VisitChanges result;
    result.earlier = earlierVisitState(project, earlier);
    // Any other state returns an empty list with earlierProject left null.
    if (result.earlier != EarlierVisit::here) return result;
    result.earlierProject = earlier;
    for (const Area& area : project.areas) {
        for (const Structure& structure : area.structures) {
            const Structure* before = earlierStructureOf(structure, earlier);
            // A structure with no earlier counterpart lists nothing.
            if (!before) continue;
            Comparison comparison(area, structure, result.changes);
            // Each template's records are matched once, then walked in the structure's order.
            QHash<QString, std::vector<int>> matches;
            // seen counts the records of each template already taken, so the k-th record of a
            // template reads entry k of its matches: three cracking records read entries 0, 1 and
            // 2.
            QHash<QString, int> seen;
            for (const TestRecord& record : structure.records) {
                // The index read from matches is an index into this list.
                const std::vector<const TestRecord*> earlierRecords =
                    recordsOf(*before, record.templateId);
                auto found = matches.find(record.templateId);
                if (found == matches.end())
                    found = matches.insert(
                        record.templateId,
                        matchRecords(recordsOf(structure, record.templateId), earlierRecords));
                const int match = (*found)[seen[record.templateId]++];
                // A negative entry means no earlier match; the record lists nothing, not even as
                // new.
                if (match < 0) continue;
                const TestRecord& then = *earlierRecords[static_cast<std::size_t>(match)];
                const TestTemplate* tmpl = templateFor(record);
                const TestTemplate* thenTmpl = templateFor(then);
                // Either template missing leaves the record out.
                if (!tmpl || !thenTmpl) continue;
                // Each side is laid out with its own template and its own structure's exposure.
                comparison.compare(recordTitle(tmpl, record),
                                   linesByBlock(*tmpl, record, structure.exposure),
                                   linesByBlock(*thenTmpl, then, before->exposure));
            }
        }
    }
    return result;
}

QString inspectionDateText(const DateTime& date) {
    // UTC is turned local first so the day shown is the local calendar day.
    const DateTime local = date.isUtc() ? date.toLocal() : date;
    // A fixed locale keeps the month abbreviations from following the system language.
    return QLocale(QLocale::English, QLocale::UnitedStates)
        .toString(QDate(local.year(), local.month(), local.day()), QStringLiteral("MMM d, yyyy"));
}

QString followsText(const Project& project, const Project* earlier) {
    switch (earlierVisitState(project, earlier)) {
        case EarlierVisit::none:
            return {};
        case EarlierVisit::notHere:
            return QStringLiteral("Follows an earlier inspection that is not here");
        case EarlierVisit::here:
            break;
    }
    // A job with no visit date gets the sentence without a date.
    if (!earlier->visitDate) return QStringLiteral("Follows the earlier inspection");
    return "Follows the inspection of " + inspectionDateText(*earlier->visitDate);
}

}  // namespace kestrova
