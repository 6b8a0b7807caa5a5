/*
 * Turns a template's blocks into the rows of the builder's list and moves a block to a new place
 * in that list. blockRows gives one row per block, in the same order, with describeBlock's summary
 * as its subtitle; moveToGap reorders the vector in place and reports whether anything moved.
 */
#include "screens/template_builder/block_list.h"

#include "calc/format.h"
#include "widgets/block_kinds.h"

namespace kestrova {

QString describeBlock(const Block& block) {
    QStringList parts{blockKindInfo(block.kind).title};
    if (!block.unit.isEmpty()) parts.append(block.unit);
    if (!block.options.isEmpty()) parts.append(block.options.join(QStringLiteral(" / ")));
    if (block.flagBelow) parts.append(QStringLiteral("flag < ") + fmt(block.flagBelow, 2));
    if (block.flagAbove) parts.append(QStringLiteral("flag > ") + fmt(block.flagAbove, 2));
    if (block.flagAnswer) parts.append(QStringLiteral("flag if ") + *block.flagAnswer);
    if (!block.bands.empty()) parts.append(QString::number(block.bands.size()) + " bands");
    if (!block.minByExposure.empty()) parts.append(QStringLiteral("minimum by exposure class"));
    // Tables always state their size, even "0 rows x 0 columns"; the reading count shows only for
    // a readings block that has one.
    if (block.kind == BlockKind::table)
        parts.append(QString::number(block.rows.size()) + " rows x " +
                     QString::number(block.columns.size()) + " columns");
    if (block.kind == BlockKind::readings && block.readingsCount)
        parts.append(QString::number(*block.readingsCount) + " readings");
    if (block.required) parts.append(QStringLiteral("required"));
    return parts.join(QStringLiteral(" · "));
}

std::vector<BlockRow> blockRows(const std::vector<Block>& blocks) {
    std::vector<BlockRow> rows;
    rows.reserve(blocks.size());
    for (const Block& block : blocks)
        rows.push_back({block.id,
                        block.label.isEmpty() ? QStringLiteral("(no label)") : block.label,
                        describeBlock(block), block.kind == BlockKind::header});
    return rows;
}

bool moveToGap(std::vector<Block>& blocks, int from, int to) {
    const int size = static_cast<int>(blocks.size());
    if (from < 0 || from >= size || to < 0 || to > size) return false;
    // Taking the block out shifts every later gap down by one: with 4 blocks, from 1 to gap 3
    // lands at index 2, while gaps 1 and 2 both give index 1, its own place, so nothing moves.
    const int at = from < to ? to - 1 : to;
    if (at == from) return false;
    Block moved = std::move(blocks[static_cast<size_t>(from)]);
    blocks.erase(blocks.begin() + from);
    blocks.insert(blocks.begin() + at, std::move(moved));
    return true;
}

}  // namespace kestrova
