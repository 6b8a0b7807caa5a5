import QtQuick
import Kestrova

// A chip that is ticked or not, on its own: read as a check box, named by its text.
Chip {
    Accessible.role: Accessible.CheckBox
}
