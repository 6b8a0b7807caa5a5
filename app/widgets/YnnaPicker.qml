import QtQuick
import Kestrova

// The Y / N / N/A answer of a question: segments "Y", "N" and "N/A" (values "Y", "N" and "NA"),
// none selected until one is chosen; a tap on the selected one clears it. The selected segment
// is tinted with the flag red at 18% when its value is the flag answer, with the accent at 14%
// otherwise. The compact form (table cells) has 6 of side padding instead of 12. The keys Y, N
// and A choose. `chosen(value)` gives "Y", "N", "NA" or "" when cleared; the owner sets
// `value`. `question` names the group for screen readers.
SegmentedButtons {
    id: picker

    property string flagAnswer
    property string question

    name: question
    segments: [
        { text: "Y", value: "Y", key: "Y" },
        { text: "N", value: "N", key: "N" },
        { text: "N/A", value: "NA", key: "A" }
    ]
    tint: value !== "" && value === flagAnswer
          ? Theme.flagTint
          : Theme.accentTint
}
