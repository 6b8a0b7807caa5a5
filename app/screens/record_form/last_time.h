#pragma once

#include <QString>
#include <QVariantList>
#include <map>

#include "calc/last_visit.h"
#include "models/test_template.h"

namespace kestrova {

// What one block of the form held on the visit before, as the form shows it beside the block.
struct LastTimeItem {
    // The answer as the results show it (numbers with units, choices by their text); "" for a
    // photo block.
    QString text;
    bool flagged = false;
    // Whether the answer can be copied into this visit's block: the earlier form had a block of
    // the same id and kind, answered.
    bool copyable = false;
    // Last time's photos of a photo block: {id, fileId, caption}.
    QVariantList photos;

    bool operator==(const LastTimeItem&) const = default;
};

// Last time beside a record's form: a line for the record when there is nothing to compare
// with, and what each block held.
struct LastTime {
    QString notice;
    // By block id of this visit's template; blocks with nothing last time are left out.
    std::map<QString, LastTimeItem> items;

    const LastTimeItem* itemFor(const QString& blockId) const;
    bool operator==(const LastTime&) const = default;
};

// Last time for a record filled in with `tmpl`, from what lastVisitFor found.
LastTime lastTimeOf(const TestTemplate& tmpl, const LastVisit& last);

// One line for a block's result lines: the value alone for a single line of the block's own,
// and for more lines (a table's rows, a series' average) each with what sets it apart, in
// order, parted by semicolons.
QString lastTimeText(const Block& block, const std::vector<ResultLine>& lines);

}  // namespace kestrova
