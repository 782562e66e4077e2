pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import Lumetra

// A button that adds a song to one of the user's playlists, or to a new one, from a menu.
IconButton {
    id: control

    // The song the menu adds.
    property string songPath
    // The song waiting for the new-playlist dialog to close.
    property string pendingSongPath

    glyph: Icons.playlistAdd
    toolTip: qsTr("Add to playlist")
    onClicked: {
        menu.entries = PlaylistActions.addToPlaylistEntries()
        menu.popup(control, 0, control.height)
    }

    PopupMenu {
        id: menu
        objectName: "addToPlaylistEntries"

        property var entries: []

        MenuItem {
            objectName: "addToHeading"
            text: qsTr("Add to...")
            implicitHeight: 32
            font.pixelSize: 12
            font.weight: Font.DemiBold
        }
        Instantiator {
            model: menu.entries
            delegate: MenuItem {
                required property var modelData

                objectName: "addTo " + modelData.text
                text: modelData.text
                onTriggered: control.choose(modelData.value)
            }
            onObjectAdded: (index, entry) => menu.insertItem(index + 1, entry)
            onObjectRemoved: (index, entry) => menu.removeItem(entry)
        }
    }

    function choose(value) {
        if (!PlaylistActions.chooseAddToPlaylist(value, songPath))
            return
        pendingSongPath = songPath
        newPlaylist.active = true;
        (newPlaylist.item as NewPlaylistDialog).open()
    }

    // Made when first needed: a list has one of these buttons per row. Loaded by file, since a
    // component of this file could not be made by the loader.
    Loader {
        id: newPlaylist
        active: false
        source: ViewFiles.find("dialogs/NewPlaylistDialog.qml")
    }
    Connections {
        target: newPlaylist.item
        function onClosed() { PlaylistActions.addToFirstPlaylist(control.pendingSongPath) }
    }
}
