import QtQuick
import Kestrova

// Shows the dialogs the controllers ask the window's dialogs for, and hands the answers back.
Item {
    id: host

    property WindowDialogs dialogs

    Connections {
        target: host.dialogs
        function onAskTextRequested(id: int, initial: string, title: string, label: string) {
            askText.createObject(host, { requestId: id, initial: initial, title: title, label: label }).open()
        }
        function onConfirmRequested(id: int, title: string, message: string, ok: string) {
            confirm.createObject(host, { requestId: id, title: title, message: message, ok: ok }).open()
        }
        function onPhotoSourceRequested(id: int, title: string, choices: var) {
            photoSheet.createObject(host, { requestId: id, title: title, choices: choices }).open()
        }
    }

    Component {
        id: askText
        AskTextDialog {
            id: dialog
            property int requestId
            onFinished: (accepted, text) => {
                host.dialogs.answerText(dialog.requestId, accepted, text)
                dialog.destroy()
            }
        }
    }
    Component {
        id: confirm
        ConfirmDialog {
            id: dialog
            property int requestId
            onFinished: accepted => {
                host.dialogs.answerConfirm(dialog.requestId, accepted)
                dialog.destroy()
            }
        }
    }
    Component {
        id: photoSheet
        PhotoSheet {
            id: sheet
            property int requestId
            onFinished: choice => {
                host.dialogs.answerPhotoSource(sheet.requestId, choice)
                sheet.destroy()
            }
        }
    }
}
