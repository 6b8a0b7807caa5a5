/*
 * Turns a structure's plan into the rows of the structure screen's test list. Each plan entry
 * whose template the app state holds becomes a row with a status line, a flag count, its tap
 * behaviour, an edit menu and an entry list. Rows are keyed by template id plus an occurrence
 * number. planEntryOfRow reverses that key by counting the plan's entries for the same template in
 * plan order, so both must walk structure.plan the same way.
 */
#include "screens/structure_screen/structure_plan_rows.h"

#include <QHash>
#include <QVariantMap>

#include "app_state/app_state.h"
#include "calc/results.h"
#include "widgets/display_texts.h"

namespace kestrova {
namespace {

// Separates the template id from the occurrence number in a row key; planEntryOfRow splits on its
// first appearance.
constexpr QChar kOccurrence = QLatin1Char('\n');

QString rowKey(const QString& templateId, int occurrence) {
    // The first occurrence keeps the bare id, so a plan naming each test once has keys equal to
    // template ids; the third occurrence of t1 becomes t1, newline, 2.
    return occurrence == 0 ? templateId : templateId + kOccurrence + QString::number(occurrence);
}

QVariantList entryMaps(const std::vector<TestRecord*>& records) {
    QVariantList maps;
    for (const TestRecord* record : records)
        maps.append(QVariantMap{
            {"id", record->id},
            {"label", record->label.isEmpty() ? QStringLiteral("Entry") : record->label},
            {"complete", record->complete}});
    return maps;
}

void addMenu(StructurePlanRow& row, const PlanEntry& entry, bool hasRecords) {
    // Texts and actions are appended together, so a menu index chosen on the page picks the
    // matching action.
    const auto offer = [&row](const char* text, RowAction action) {
        row.menu.append(QString::fromUtf8(text));
        row.actions.push_back(action);
    };
    // Each decision except the current one is offered, and removal only while the test has no
    // records.
    if (entry.decision != PlanDecision::leftWithReason)
        offer("Not done, give reason", RowAction::leave);
    if (entry.decision != PlanDecision::skipped) offer("Skip", RowAction::skip);
    if (entry.decision != PlanDecision::todo) offer("Back to to-do", RowAction::backToTodo);
    if (!hasRecords) offer("Remove from this structure", RowAction::remove);
}

}  // namespace

QString planStatusLine(const Structure& structure, const PlanEntry& entry) {
    const PlanStatus status = structure.statusOf(entry.templateId);
    if (status == PlanStatus::leftWithReason) return "Not done: " + entry.reason;
    if (status == PlanStatus::skipped)
        return entry.reason.isEmpty() ? QStringLiteral("Skipped") : "Skipped: " + entry.reason;
    QString line = PlanStatusLabel::label(status);
    const auto records = structure.recordsFor(entry.templateId).size();
    if (records > 0)
        line += " · " + QString::number(records) + (records == 1 ? " entry" : " entries");
    return line;
}

int planRowFlags(const AppState& state, const Structure& structure, const QString& templateId) {
    int flags = 0;
    for (const TestRecord* record : structure.recordsFor(templateId))
        if (const TestTemplate* tmpl = state.templateFor(*record))
            flags += flagCount(*tmpl, *record, structure.exposure);
    return flags;
}

QString addEntryText(const TestTemplate& tmpl, int records) {
    QString text = "Add " + (tmpl.instanceLabel.isEmpty() ? QStringLiteral("entry")
                                                          : tmpl.instanceLabel.toLower());
    // With two records and the label Location, the text is "Add location 3"; with none it is just
    // "Add location".
    if (records > 0) text += " " + QString::number(records + 1);
    return text;
}

RowTap rowTap(const Structure& structure, const TestTemplate& tmpl, bool editable) {
    const auto records = structure.recordsFor(tmpl.id).size();
    // Exactly one record of a non-repeatable test opens it. No records starts the test, but only
    // when editable. A repeatable test with records, or a non-repeatable one with several, does
    // nothing on tap; those are worked through the entry list.
    if (records == 1 && !tmpl.repeatable) return RowTap::open;
    if (records == 0 && editable) return RowTap::start;
    return RowTap::nothing;
}

std::vector<StructurePlanRow> structurePlanRows(const AppState& state, const Structure& structure,
                                                bool editable) {
    const QHash<QString, const TestTemplate*> templates = state.templates();
    QHash<QString, int> seen;
    std::vector<StructurePlanRow> rows;
    for (const PlanEntry& entry : structure.plan) {
        // Counted before the template check, so occurrences include entries whose template is
        // missing; planEntryOfRow also counts without checking templates, and the two stay in
        // step.
        const int occurrence = seen[entry.templateId]++;
        const TestTemplate* tmpl = templates.value(entry.templateId);
        if (!tmpl) continue;
        const std::vector<TestRecord*> records = structure.recordsFor(entry.templateId);
        const PlanStatus status = structure.statusOf(entry.templateId);

        StructurePlanRow row;
        row.key = rowKey(entry.templateId, occurrence);
        row.templateId = entry.templateId;
        row.name = tmpl->name;
        row.status = int(status);
        row.statusLine = planStatusLine(structure, entry);
        row.flags = planRowFlags(state, structure, entry.templateId);
        if (row.flags > 0) row.flagText = flagTagText(row.flags);
        row.skipped = status == PlanStatus::skipped;
        // Built with the same rowTap the screen calls on a tap, so tappable matches what a tap
        // will do.
        row.tappable = rowTap(structure, *tmpl, editable) != RowTap::nothing;
        if (editable) addMenu(row, entry, !records.empty());
        row.showEntries = tmpl->repeatable || records.size() > 1;
        if (row.showEntries) {
            row.entries = entryMaps(records);
            // Only a repeatable test makes a new entry: starting any other opens its first.
            if (editable && entry.decision == PlanDecision::todo && tmpl->repeatable)
                row.addEntryText = addEntryText(*tmpl, static_cast<int>(records.size()));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

PlanEntry* planEntryOfRow(Structure& structure, const QString& key) {
    const auto split = key.indexOf(kOccurrence);
    const QString templateId = split < 0 ? key : key.left(split);
    const int occurrence = split < 0 ? 0 : key.mid(split + 1).toInt();
    int seen = 0;
    for (PlanEntry& entry : structure.plan) {
        if (entry.templateId != templateId) continue;
        // The comparison happens before the increment, so occurrence 0 returns the first matching
        // entry; a suffix that is not a number reads as 0 and also gives the first.
        if (seen++ == occurrence) return &entry;
    }
    return nullptr;
}

}  // namespace kestrova
