pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import Lumetra

// The entries of the add-to-playlist menu: a heading, then the user's playlists, or "New Playlist"
// while there are none. `chosen` gives the entry's value.
PopupMenu {
    id: menu
    objectName: "addToPlaylistEntries"

    property var entries: []

    signal chosen(var value)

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
            onTriggered: menu.chosen(modelData.value)
        }
        onObjectAdded: (index, entry) => menu.insertItem(index + 1, entry)
        onObjectRemoved: (index, entry) => menu.removeItem(entry)
    }
}
