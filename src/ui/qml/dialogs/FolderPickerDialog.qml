import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Qt.labs.folderlistmodel
import Lumetra

// Asks for a folder: the user walks down from a start folder (Enter opens a row, Backspace goes up)
// or types or pastes a path (Ctrl+L), and "Open" chooses the folder shown in the path field.
ModalDialog {
    id: dialog
    objectName: "folderPickerDialog"

    // The folder shown.
    property url folder: FolderPaths.home
    // What "Open" chose, read once the dialog is accepted.
    property url chosenFolder
    property string problem
    // The folder left by going up, which the list then points at.
    property url cameFrom

    function show(shown: url) {
        cameFrom = ""
        folder = shown
        problem = ""
        pathField.text = FolderPaths.pathOf(shown)
    }
    // The folder the path field names, or an empty URL after saying why there is none.
    function typedFolder(): url {
        const typed = FolderPaths.folderAt(pathField.text, folder)
        if (String(typed).length === 0)
            problem = qsTr("There is no folder at %1").arg(pathField.text)
        return typed
    }
    function goUp() {
        if (String(folders.parentFolder).length === 0)
            return
        const left = folder
        show(folders.parentFolder)
        cameFrom = left
    }
    function choose() {
        const typed = typedFolder()
        if (String(typed).length === 0)
            return
        chosenFolder = typed
        accept()
    }

    closePolicy: Popup.CloseOnEscape
    title: qsTr("Choose your music folder")
    width: Math.min(560, parent ? parent.width - 48 : 560)
    height: Math.min(520, parent ? parent.height - 48 : 520)

    Component.onCompleted: show(folder)
    // Ctrl+L pressed while the dialog still opens keeps the path field.
    onOpened: {
        if (!pathField.activeFocus)
            list.forceActiveFocus()
    }

    Shortcut {
        sequences: ["Ctrl+L"]
        enabled: dialog.visible
        onActivated: {
            pathField.forceActiveFocus()
            pathField.selectAll()
        }
    }

    FolderListModel {
        id: folders
        folder: dialog.folder
        showFiles: false
        showDotAndDotDot: false
        showHidden: false
        sortCaseSensitive: false
        onStatusChanged: {
            if (status === FolderListModel.Ready)
                list.currentIndex = Math.max(0, indexOf(dialog.cameFrom))
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            spacing: 4
            IconButton {
                objectName: "upButton"
                glyph: Icons.arrowUpward
                toolTip: qsTr("Up one folder")
                shortcutText: "Backspace"
                enabled: String(folders.parentFolder).length > 0
                onClicked: dialog.goUp()
            }
            IconButton {
                objectName: "homeButton"
                glyph: Icons.home
                toolTip: qsTr("Home folder")
                onClicked: dialog.show(FolderPaths.home)
            }
            TextField {
                id: pathField
                objectName: "folderPathField"
                Layout.fillWidth: true
                selectByMouse: true
                inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
                Accessible.name: qsTr("Folder path")
                Accessible.description: qsTr("Type or paste a folder's path, then press Enter")
                onTextEdited: dialog.problem = ""
                onAccepted: {
                    const typed = dialog.typedFolder()
                    if (String(typed).length > 0) {
                        dialog.show(typed)
                        list.forceActiveFocus()
                    }
                }
            }
        }

        Label {
            objectName: "folderProblem"
            Layout.fillWidth: true
            visible: dialog.problem.length > 0
            text: dialog.problem
            color: Material.color(Material.Red, Material.Shade300)
            wrapMode: Text.Wrap
        }

        ListView {
            id: list
            objectName: "folderList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: folders
            keyNavigationEnabled: true
            currentIndex: 0
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            Accessible.role: Accessible.List
            Accessible.name: qsTr("Folders in %1").arg(String(folders.folder).split("/").pop() || "/")

            delegate: ItemDelegate {
                id: row
                required property int index
                required property string fileName
                required property url fileUrl

                width: ListView.view.width
                text: fileName
                icon.source: ""
                highlighted: ListView.isCurrentItem && list.activeFocus
                focusPolicy: Qt.NoFocus
                Accessible.role: Accessible.ListItem
                Accessible.name: fileName
                contentItem: RowLayout {
                    spacing: 16
                    IconGlyph {
                        glyph: Icons.folder
                        color: AppTheme.accent
                    }
                    Label {
                        Layout.fillWidth: true
                        text: row.fileName
                        elide: Text.ElideMiddle
                    }
                }
                onClicked: dialog.show(fileUrl)
            }

            onCurrentIndexChanged: positionViewAtIndex(currentIndex, ListView.Contain)
            Keys.onReturnPressed: openCurrent()
            Keys.onEnterPressed: openCurrent()
            Keys.onSpacePressed: openCurrent()
            Keys.onPressed: function (event) {
                const page = Math.max(1, Math.floor(height / 48) - 1)
                if (event.key === Qt.Key_Backspace || (event.key === Qt.Key_Up && event.modifiers & Qt.AltModifier))
                    dialog.goUp()
                else if (event.key === Qt.Key_Home)
                    currentIndex = 0
                else if (event.key === Qt.Key_End)
                    currentIndex = Math.max(0, count - 1)
                else if (event.key === Qt.Key_PageDown)
                    currentIndex = Math.min(count - 1, currentIndex + page)
                else if (event.key === Qt.Key_PageUp)
                    currentIndex = Math.max(0, currentIndex - page)
                else if (event.text.length === 1 && event.text > " " && !(event.modifiers & Qt.ControlModifier))
                    jumpTo(event.text)
                else
                    return
                event.accepted = true
            }
            function openCurrent() {
                if (currentItem)
                    dialog.show(folders.get(currentIndex, "fileUrl"))
            }

            // Typing a name's first letters moves to the first folder after the current one that
            // starts with them; a pause of a second starts a new name.
            property string typedPrefix
            Timer {
                id: typingPause
                interval: 1000
                onTriggered: list.typedPrefix = ""
            }
            function jumpTo(letter: string) {
                const continuing = typingPause.running
                typedPrefix = (continuing ? typedPrefix : "") + letter.toLowerCase()
                typingPause.restart()
                const from = continuing ? currentIndex : currentIndex + 1
                for (let step = 0; step < count; ++step) {
                    const row = (from + step) % count
                    if (folders.get(row, "fileName").toLowerCase().startsWith(typedPrefix)) {
                        currentIndex = row
                        return
                    }
                }
            }

            Label {
                anchors.centerIn: parent
                visible: list.count === 0
                text: qsTr("No folders inside")
                opacity: 0.7
            }
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "cancelButton"
            text: qsTr("Cancel")
            flat: true
            Accessible.name: text
            onClicked: dialog.reject()
        }
        Button {
            objectName: "openButton"
            text: qsTr("Open")
            flat: true
            Accessible.name: text
            Accessible.description: qsTr("Adds the folder in the path field")
            onClicked: dialog.choose()
        }
    }
}
