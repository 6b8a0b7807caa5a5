import QtQuick
import Kestrova

// The minimum for one exposure class, a narrow field for an unsigned decimal number.
TextInputField {
    id: field

    required property string key
    required property string minimum

    width: 96
    label: field.key
    allowedCharacters: "[0-9.]"
    inputMethodHints: Qt.ImhFormattedNumbersOnly
    initialText: field.minimum
}
