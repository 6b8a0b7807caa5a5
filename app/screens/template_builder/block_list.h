#pragma once

#include <QObject>
#include <QString>
#include <vector>

#include "models/test_template.h"

namespace kestrova {

// One row of the builder's block list.
struct BlockRow {
    Q_GADGET
    Q_PROPERTY(QString key MEMBER key)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString subtitle MEMBER subtitle)
    Q_PROPERTY(bool header MEMBER header)

  public:
    // The block's id.
    QString key;
    // The label, or "(no label)".
    QString title;
    QString subtitle;
    // Header rows are set flush left, their title bold in the accent.
    bool header = false;
    bool operator==(const BlockRow&) const = default;
};

// The one-line description of a block in the list: "Number with unit · mm · flag < 40 ·
// required".
QString describeBlock(const Block& block);
std::vector<BlockRow> blockRows(const std::vector<Block>& blocks);

// Moves the block at `from` into the gap `to` (0 to size, counted before the block is taken
// out). False when the order stays as it was or an index is out of range.
bool moveToGap(std::vector<Block>& blocks, int from, int to);

}  // namespace kestrova
