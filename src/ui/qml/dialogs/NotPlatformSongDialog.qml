import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Lumetra

// Tells that the song just started was saved on another device, where its path may not lead here.
ModalDialog {
    id: dialog
    objectName: "notPlatformSongDialog"

    contentItem: Label {
        text: qsTr("Song saved from other device.")
        font.pixelSize: 16
    }

    footer: RowLayout {
        Button {
            objectName: "closeButton"
            Layout.alignment: Qt.AlignHCenter
            Layout.bottomMargin: 8
            text: qsTr("Close")
            highlighted: true
            Material.accent: AppTheme.active.raisedButton
            Accessible.name: text
            onClicked: dialog.close()
        }
    }
}
