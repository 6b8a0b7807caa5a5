import QtQuick
import Kestrova

// Shows the dialogs that C++ asks the window's dialogs for: the dialog's file of the module is
// made with the request's properties and opened; its answer goes back, and once it has closed
// it is destroyed.
Item {
    id: host

    property WindowDialogs dialogs
    // The dialog shown last, while it is open.
    property var current: null

    function show(id: int, dialog: string, properties: var) {
        // Held here: a dialog still open when the host goes is answered as it closes.
        const dialogs = host.dialogs
        const component = Qt.createComponent("qrc:/qt/qml/Kestrova/" + dialog)
        if (component.status !== Component.Ready) {
            console.warn("Could not make " + dialog + ": " + component.errorString())
            host.dialogs.answer(id, null)
            return
        }
        const popup = component.createObject(host, properties)
        host.dialogs.adopt(id, popup)
        popup.finished.connect(answer => dialogs.answer(id, answer))
        popup.closed.connect(() => {
            dialogs.answer(id, null)
            // When the host itself goes, the dialog goes with it.
            if (!host)
                return
            if (host.current === popup)
                host.current = null
            popup.destroy()
        })
        host.current = popup
        popup.open()
    }

    Connections {
        target: host.dialogs
        function onRequested(id: int, dialog: string, properties: var) {
            host.show(id, dialog, properties)
        }
    }
}
