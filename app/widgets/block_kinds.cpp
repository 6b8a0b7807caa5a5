/*
 * Holds the fixed list of ten block kinds, each with its label, an example hint and an icon name.
 * The table is built once on the first call and the same array is returned every time.
 * blockKindInfo() looks an entry up by using the kind's numeric value as its position, so each
 * entry must sit at the index equal to its kind's value. Reordering the array or the enum without
 * the other would mislabel every kind after the change.
 */
#include "widgets/block_kinds.h"

namespace kestrova {

const std::array<BlockKindInfo, 10>& blockKinds() {
    // A function-local static is built once, with initialisation that C++ makes safe across
    // threads, and the reference returned stays valid for the life of the program.
    static const std::array<BlockKindInfo, 10> kinds{{
        {BlockKind::header, QStringLiteral("Section header"),
         QStringLiteral("e.g. \"2.1 Pedestal geometry\""), QStringLiteral("title")},
        {BlockKind::instruction, QStringLiteral("Instruction text"),
         QStringLiteral("A note for whoever fills it in"), QStringLiteral("info")},
        {BlockKind::yesNoNa, QStringLiteral("Y / N / N/A question"),
         QStringLiteral("e.g. \"Corrosion: Y / N / N/A\""), QStringLiteral("rule")},
        {BlockKind::choice, QStringLiteral("Pick one option"),
         QStringLiteral("e.g. Solid / Hollow, Minor / Moderate / Major"),
         QStringLiteral("radio_button_checked")},
        {BlockKind::multi, QStringLiteral("Tick boxes (pick any)"),
         QStringLiteral("e.g. Equipment used: Level, Tape measure"), QStringLiteral("check_box")},
        {BlockKind::number, QStringLiteral("Number with unit"),
         QStringLiteral("e.g. Cover 35 mm, with limits and bands"), QStringLiteral("straighten")},
        {BlockKind::text, QStringLiteral("Text or notes"), QStringLiteral("Short answer or notes"),
         QStringLiteral("notes")},
        {BlockKind::readings, QStringLiteral("Reading series (e.g. rebound)"),
         QStringLiteral("e.g. 10 rebound readings with live average"),
         QStringLiteral("format_list_numbered")},
        {BlockKind::table, QStringLiteral("Table"),
         QStringLiteral("Rows x columns, e.g. defect / present / severity"),
         QStringLiteral("table_chart")},
        {BlockKind::photo, QStringLiteral("Photo"),
         QStringLiteral("A photo the inspector must take"), QStringLiteral("photo_camera")},
    }};
    return kinds;
}

const BlockKindInfo& blockKindInfo(BlockKind kind) {
    // The kind must have a value from 0 to 9; its underlying value is used directly as the array
    // index.
    return blockKinds()[static_cast<size_t>(kind)];
}

}  // namespace kestrova
