import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Lumetra

// "Music Library": the library folders, adding and removing them, and builds. While the library is
// not ready a dimming layer covers the content and blocks its controls.
ModalDialog {
    id: dialog
    objectName: "editLibraryDialog"

    // The folder the user picked, while its scan summary is open.
    property string folderToAdd
    // Why the dialog's controls are off while a build runs.
    readonly property string whileBuilding: qsTr("Unavailable while the library is being built")

    // Shown by the header below; the title is what a screen reader announces.
    title: qsTr("Music Library")

    header: Label {
        text: dialog.title
        horizontalAlignment: Text.AlignHCenter
        font.pixelSize: 22
        topPadding: 20
        bottomPadding: 4
    }

    Item {
        anchors.fill: parent
        implicitWidth: Math.max(content.implicitWidth, 380)
        implicitHeight: 390

        ColumnLayout {
            id: content
            anchors.fill: parent
            spacing: 8
            enabled: LibraryProvider.libraryLoaded

            Label {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: qsTr("Select your Music folder to grant access. You can add multiple folders.")
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 16
                IconGlyph {
                    glyph: Icons.folder
                    color: AppTheme.accent
                }
                ColumnLayout {
                    spacing: 0
                    Label { text: qsTr("Local folders") }
                    Label {
                        objectName: "libraryStatus"
                        text: LibraryProvider.libraryStatusText
                        opacity: 0.7
                    }
                }
            }

            FoldersListTiles {
                unavailableReason: dialog.whileBuilding
                Layout.preferredWidth: 300
                Layout.preferredHeight: 200
                Layout.alignment: Qt.AlignHCenter
            }

            Flow {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignHCenter
                spacing: 8
                Button {
                    objectName: "addFolderButton"
                    text: qsTr("Add folder")
                    highlighted: true
                    Accessible.name: text
                    Unavailable.reason: dialog.whileBuilding
                    onClicked: LibraryActions.pickFolderToAdd()
                }
                Button {
                    objectName: "rescanButton"
                    text: qsTr("Rescan changed")
                    highlighted: true
                    enabled: LibraryProvider.folderPaths.length > 0
                    Accessible.name: text
                    Unavailable.reason: LibraryProvider.folderPaths.length > 0 ? dialog.whileBuilding
                                                                               : qsTr("Unavailable until a folder is added")
                    onClicked: {
                        rescanSummary.folders = LibraryProvider.folderPaths
                        rescanSummary.open()
                    }
                }
                Button {
                    objectName: "closeButton"
                    text: qsTr("Close")
                    flat: true
                    Accessible.name: text
                    Unavailable.reason: dialog.whileBuilding
                    onClicked: dialog.close()
                }
            }
        }

        Rectangle {
            objectName: "buildLayer"
            anchors.fill: parent
            visible: !LibraryProvider.libraryLoaded
            color: Qt.rgba(0, 0, 0, 0.54)

            MouseArea {
                anchors.fill: parent
                acceptedButtons: Qt.AllButtons
                hoverEnabled: true
                onWheel: function (wheel) { wheel.accepted = true }
            }
            Column {
                anchors.centerIn: parent
                spacing: 12
                BusyIndicator {
                    anchors.horizontalCenter: parent.horizontalCenter
                    running: parent.visible
                }
                Label {
                    objectName: "buildProgress"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: LibraryProvider.buildProgressText
                    color: Qt.rgba(1, 1, 1, 0.7)
                }
            }
        }
    }

    Connections {
        target: LibraryActions
        enabled: dialog.opened
        function onFolderPicked(path) {
            dialog.folderToAdd = path
            addSummary.folders = [path]
            addSummary.open()
        }
    }

    ScanEstimateDialog {
        id: addSummary
        objectName: "addFolderSummary"
        confirmLabel: qsTr("Add to library")
        onAnswered: function (confirmed) {
            if (confirmed)
                LibraryActions.addFolderAndRestart(dialog.folderToAdd)
        }
    }

    ScanEstimateDialog {
        id: rescanSummary
        objectName: "rescanSummary"
        title: qsTr("Rescan Library")
        confirmLabel: qsTr("Rescan")
        onAnswered: function (confirmed) {
            if (confirmed)
                LibraryProvider.startBuild(true)
        }
    }
}
