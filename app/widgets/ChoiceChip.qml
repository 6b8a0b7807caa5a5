import QtQuick
import Kestrova

// A chip of a set from which one is picked: read as a radio button, named by its text. The
// owner selects it or, when it is selected, clears it.
Chip {
    Accessible.role: Accessible.RadioButton
}
