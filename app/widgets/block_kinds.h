#pragma once

#include <QString>
#include <array>

#include "models/test_template.h"

namespace kestrova {

// How a kind of block is named and shown wherever blocks are listed or picked: its title, an
// example of what it is for, and its icon (a name of the icon table).
struct BlockKindInfo {
    BlockKind kind;
    QString title;
    QString example;
    QString icon;
};

// Every kind, in the order of BlockKind.
const std::array<BlockKindInfo, 10>& blockKinds();
const BlockKindInfo& blockKindInfo(BlockKind kind);

}  // namespace kestrova
