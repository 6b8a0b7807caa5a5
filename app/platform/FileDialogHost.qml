import QtQuick
import QtQuick.Dialogs
import Kestrova

// Shows the file open and save dialogs the program asks for, and hands back the chosen file.
Item {
    id: host

    property WindowFileDialogs files

    Connections {
        target: host.files
        function onOpenRequested(id: int, nameFilters: list<string>) {
            openDialog.createObject(host, { requestId: id, nameFilters: nameFilters }).open()
        }
        function onSaveRequested(id: int, folder: url, suggestedFile: url, nameFilters: list<string>) {
            saveDialog.createObject(host, { requestId: id, nameFilters: nameFilters, currentFolder: folder, selectedFile: suggestedFile }).open()
        }
    }

    Component {
        id: openDialog
        FileDialog {
            id: dialog
            property int requestId
            fileMode: FileDialog.OpenFile
            onAccepted: {
                host.files.answer(dialog.requestId, dialog.selectedFile)
                dialog.destroy()
            }
            onRejected: {
                host.files.answer(dialog.requestId, "")
                dialog.destroy()
            }
        }
    }
    Component {
        id: saveDialog
        FileDialog {
            id: dialog
            property int requestId
            fileMode: FileDialog.SaveFile
            onAccepted: {
                host.files.answer(dialog.requestId, dialog.selectedFile)
                dialog.destroy()
            }
            onRejected: {
                host.files.answer(dialog.requestId, "")
                dialog.destroy()
            }
        }
    }
}
