import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Lumetra

// Names a new playlist. A name already taken keeps the dialog open behind an alert.
ModalDialog {
    id: dialog
    objectName: "newPlaylistDialog"

    title: qsTr("New Playlist")
    width: Math.min(360, parent ? parent.width - 32 : 360)

    function savePlaylist(name: string) {
        if (PlaylistProvider.newPlaylist(name))
            close()
        else
            nameTaken.open()
    }

    onAboutToShow: name.clear()
    onOpened: name.forceActiveFocus()

    TextField {
        id: name
        objectName: "playlistNameField"
        width: dialog.availableWidth
        placeholderText: qsTr("Name")
        Accessible.name: qsTr("Name")
        onAccepted: {
            if (text.length > 0)
                dialog.savePlaylist(text)
        }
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
            objectName: "saveButton"
            text: qsTr("Save")
            flat: true
            enabled: name.text.length > 0
            Accessible.name: text
            Unavailable.reason: qsTr("Unavailable until a name is typed")
            onClicked: dialog.savePlaylist(name.text)
        }
    }

    ModalDialog {
        id: nameTaken
        objectName: "nameTakenAlert"
        title: qsTr("Try another name")
        // Sized by the overlay, not by `parent`: until it opens, its parent is this dialog's content,
        // whose width moves while the alert measures the height of its wrapped text.
        width: Math.min(360, Overlay.overlay ? Overlay.overlay.width - 32 : 360)

        Label {
            width: nameTaken.availableWidth
            text: qsTr("A playlist with that name already exists.")
            wrapMode: Text.Wrap
        }
        footer: DialogButtonBox {
            Button {
                objectName: "okButton"
                text: qsTr("Ok")
                flat: true
                Accessible.name: text
                onClicked: nameTaken.close()
            }
        }
    }
}
