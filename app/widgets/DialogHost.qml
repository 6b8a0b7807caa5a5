import QtQuick
import Kestrova

// Shows the dialogs the controllers ask the window's dialogs for, and hands the answers back.
Item {
    id: host

    property WindowDialogs dialogs

    Connections {
        target: host.dialogs
        function onAskTextRequested(id: int, initial: string, title: string, label: string) {
            const dialog = askText.createObject(host, { initial: initial, title: title, label: label }) as AskTextDialog
            dialog.finished.connect((accepted, text) => host.dialogs.answerText(id, accepted, text))
            dialog.closed.connect(dialog.destroy)
            dialog.open()
        }
        function onConfirmRequested(id: int, title: string, message: string, ok: string) {
            const dialog = confirm.createObject(host, { title: title, message: message, ok: ok }) as ConfirmDialog
            dialog.finished.connect(accepted => host.dialogs.answerConfirm(id, accepted))
            dialog.closed.connect(dialog.destroy)
            dialog.open()
        }
        function onPhotoSourceRequested(id: int, title: string, choices: var) {
            const sheet = photoSheet.createObject(host, { title: title, choices: choices }) as PhotoSheet
            sheet.finished.connect(choice => host.dialogs.answerPhotoSource(id, choice))
            sheet.closed.connect(sheet.destroy)
            sheet.open()
        }
    }

    Component {
        id: askText
        AskTextDialog {}
    }
    Component {
        id: confirm
        ConfirmDialog {}
    }
    Component {
        id: photoSheet
        PhotoSheet {}
    }
}
