import QtQuick
import Kestrova

// A labelled text field that passes on every edit as it happens, for texts that are saved as
// they are typed: it takes `initialText` once, when it is first shown, gives the whole text by
// `edited(text)` on each key, paste or cut, and has no commit of its own on leaving the field or
// on Enter. One line while `maxLines` is 1; otherwise it grows from one line up to `maxLines`
// and then scrolls. It keeps a gap of 12 below it.
TextInputField {
    minLines: 1
    maxLines: 1
    gapBelow: Theme.space6
}
