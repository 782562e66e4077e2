import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Lumetra

// Asks before a song leaves the shown playlist. Closing it without "Accept" answers no.
ModalDialog {
    id: dialog
    objectName: "confirmRemoveSongDialog"

    // Set by "Accept" only, so that Escape and a click outside count as no.
    property bool confirmed: false
    signal answered(bool yes)

    onAboutToShow: confirmed = false
    onClosed: answered(confirmed)

    contentItem: Label {
        text: qsTr("Remove song from playlist?")
        font.pixelSize: 16
    }

    footer: DialogButtonBox {
        Button {
            objectName: "cancelButton"
            text: qsTr("Cancel")
            flat: true
            Accessible.name: text
            onClicked: dialog.close()
        }
        Button {
            objectName: "acceptButton"
            text: qsTr("Accept")
            flat: true
            Accessible.name: text
            onClicked: {
                dialog.confirmed = true
                dialog.close()
            }
        }
    }
}
