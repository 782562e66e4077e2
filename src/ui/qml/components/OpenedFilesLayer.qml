import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Lumetra

// Over the whole window: files and folders dropped from the file manager, and the banner that
// offers, once, to add the folder of a file played from outside the library, or tells why handed
// files did not play. A folder is added as the Music Library dialog adds one: its estimate first.
Item {
    id: layer

    // The folder the estimate dialog asks about; empty while it is closed.
    property string folderToAdd

    function askToAdd(folder) {
        layer.folderToAdd = folder
        addSummary.folders = [folder]
        addSummary.open()
    }

    DropArea {
        id: dropArea
        objectName: "fileDropArea"
        anchors.fill: parent
        keys: ["text/uri-list"]
        onDropped: function (drop) {
            if (!drop.hasUrls)
                return
            FileOpener.openDropped(drop.urls)
            drop.acceptProposedAction()
        }
    }

    Rectangle {
        objectName: "dropHint"
        anchors.fill: parent
        visible: dropArea.containsDrag
        color: Qt.rgba(0, 0, 0, 0.35)
        border.color: AppTheme.accent
        border.width: 3
        Label {
            anchors.centerIn: parent
            text: qsTr("Drop a folder to add it to the library, or songs to play them")
            color: "white"
            font.pixelSize: 18
        }
    }

    // A Pane keeps its own accessible role: the alert that screen readers announce wraps it.
    Item {
        id: banner
        objectName: "openedFilesBanner"
        readonly property bool offering: FileOpener.offeredFolder.length > 0
        readonly property string message: offering
            ? qsTr("Add the folder %1 to your library?").arg(FileOpener.offeredFolder)
            : FileOpener.problems
        visible: message.length > 0
        anchors.top: parent.top
        anchors.topMargin: 8
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width - 32, bannerPane.implicitWidth)
        height: bannerPane.implicitHeight
        Accessible.role: Accessible.AlertMessage
        Accessible.name: message

        function dismiss() {
            if (offering)
                FileOpener.dismissOffer()
            else
                FileOpener.dismissProblems()
        }

        // Escape on either button, which leaves the key to its parent.
        Keys.onEscapePressed: dismiss()

        Pane {
            id: bannerPane
            anchors.fill: parent
            Material.elevation: 6
            Material.background: AppTheme.active.raisedSurface

            RowLayout {
                anchors.fill: parent
                spacing: 12
                Label {
                    objectName: "bannerText"
                    Layout.fillWidth: true
                    Layout.maximumWidth: 560
                    wrapMode: Text.Wrap
                    text: banner.message
                }
                Button {
                    objectName: "addOfferedFolderButton"
                    visible: banner.offering
                    text: qsTr("Add to library")
                    highlighted: true
                    Accessible.name: text
                    onClicked: {
                        const folder = FileOpener.offeredFolder
                        FileOpener.dismissOffer()
                        layer.askToAdd(folder)
                    }
                }
                Button {
                    objectName: "dismissBannerButton"
                    text: banner.offering ? qsTr("Not now") : qsTr("Dismiss")
                    flat: true
                    Accessible.name: text
                    onClicked: banner.dismiss()
                }
            }
        }
    }

    Connections {
        target: FileOpener
        function onFolderDropped(path) {
            layer.askToAdd(path)
        }
    }

    ScanEstimateDialog {
        id: addSummary
        objectName: "droppedFolderSummary"
        confirmLabel: qsTr("Add to library")
        onAnswered: function (confirmed) {
            if (confirmed)
                LibraryActions.addFolderAndRestart(layer.folderToAdd)
            layer.folderToAdd = ""
        }
    }
}
