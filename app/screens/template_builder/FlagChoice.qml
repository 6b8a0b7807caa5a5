import QtQuick
import Kestrova

// A chip of the block editor's "Flag" section: "No flag", or an answer that is then tinted
// with the flag red while selected.
ChoiceChip {
    id: chip

    required property int index
    required property string key
    required text
    required selected

    tint: chip.key === "none" ? Theme.accentSoft : Theme.flagTint
}
