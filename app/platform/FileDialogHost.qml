import QtQuick
import QtQuick.Dialogs
import Kestrova

// Shows the file open and save dialogs the program asks for, and hands back the chosen file
// (an empty address when the dialog is cancelled).
Item {
    id: host

    property WindowFileDialogs files
    // The dialog on screen, if any.
    property FileDialog shown

    function ask(dialog: FileDialog, id: int) {
        host.shown = dialog
        dialog.accepted.connect(() => host.files.answer(id, dialog.selectedFile))
        dialog.rejected.connect(() => host.files.answer(id, ""))
        dialog.accepted.connect(dialog.destroy)
        dialog.rejected.connect(dialog.destroy)
        dialog.open()
    }

    Connections {
        target: host.files
        function onOpenRequested(id: int, folder: url, nameFilters: list<string>) {
            host.ask(fileDialog.createObject(host, { fileMode: FileDialog.OpenFile, currentFolder: folder, nameFilters: nameFilters }) as FileDialog, id)
        }
        function onSaveRequested(id: int, folder: url, suggestedFile: url, nameFilters: list<string>) {
            host.ask(fileDialog.createObject(host, { fileMode: FileDialog.SaveFile, nameFilters: nameFilters, currentFolder: folder, selectedFile: suggestedFile }) as FileDialog, id)
        }
    }

    Component {
        id: fileDialog
        FileDialog {}
    }
}
