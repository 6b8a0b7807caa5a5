#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

#include "models/project.h"
#include "models/test_template.h"

namespace kestrova {

class AppState;

// What a choice of a test row's menu does.
enum class RowAction { leave, skip, backToTodo, remove };

// What tapping a test row does: open its one record, start the test, or nothing.
enum class RowTap { nothing, open, start };

// One planned test on the structure screen: its status, its lines, its flags, its menu and
// the list of its entries.
struct StructurePlanRow {
    Q_GADGET
    Q_PROPERTY(QString key MEMBER key)
    Q_PROPERTY(QString templateId MEMBER templateId)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(int status MEMBER status)
    Q_PROPERTY(QString statusLine MEMBER statusLine)
    Q_PROPERTY(QString flagText MEMBER flagText)
    Q_PROPERTY(bool skipped MEMBER skipped)
    Q_PROPERTY(bool tappable MEMBER tappable)
    Q_PROPERTY(QStringList menu MEMBER menu)
    Q_PROPERTY(bool showEntries MEMBER showEntries)
    Q_PROPERTY(QVariantList entries MEMBER entries)
    Q_PROPERTY(QString addEntryText MEMBER addEntryText)

  public:
    // The test's id, with the entry's place among entries of the same test after the first
    // (a plan may name a test twice).
    QString key;
    QString templateId;
    QString name;
    // The plan status (a PlanStatus value).
    int status = 0;
    QString statusLine;
    // "2 flags"; empty without flags.
    QString flagText;
    int flags = 0;
    bool skipped = false;
    // Whether a tap does something.
    bool tappable = false;
    // The menu's texts and what each does; empty when the job may not be edited.
    QStringList menu;
    std::vector<RowAction> actions;
    bool showEntries = false;
    // Maps of id, label and complete, one per record in stored order.
    QVariantList entries;
    // The text of the add-entry button; empty when there is none.
    QString addEntryText;

    bool operator==(const StructurePlanRow&) const = default;
};

// One row per plan entry whose test is held, in plan order.
std::vector<StructurePlanRow> structurePlanRows(const AppState& state, const Structure& structure,
                                                bool editable);

// The plan entry a row stands for, or null when the plan no longer has it.
PlanEntry* planEntryOfRow(Structure& structure, const QString& key);

// "Not done: no access", "Skipped", "In progress · 2 entries".
QString planStatusLine(const Structure& structure, const PlanEntry& entry);
// The flags of the structure's records of the test; a record whose test is not held counts 0.
int planRowFlags(const AppState& state, const Structure& structure, const QString& templateId);
// "Add location 3": the test's entry word in lower case ("entry" when it has none), then the
// number of the next entry when there are entries.
QString addEntryText(const TestTemplate& tmpl, int records);
// What a tap on the row of the test does.
RowTap rowTap(const Structure& structure, const TestTemplate& tmpl, bool editable);

}  // namespace kestrova
