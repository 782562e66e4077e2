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
        menu.active = true
        const entries = menu.item as AddToPlaylistEntries
        entries.entries = PlaylistActions.addToPlaylistEntries()
        entries.popup(control, 0, control.height)
    }

    // Made at the first click, like the dialog below: a list has one of these buttons per row.
    Loader {
        id: menu
        active: false
        sourceComponent: AddToPlaylistEntries {
            onChosen: value => control.choose(value)
        }
    }

    function choose(value) {
        if (!PlaylistActions.chooseAddToPlaylist(value, songPath))
            return
        pendingSongPath = songPath
        newPlaylist.active = true;
        (newPlaylist.item as NewPlaylistDialog).open()
    }

    Loader {
        id: newPlaylist
        active: false
        sourceComponent: NewPlaylistDialog {
            onClosed: PlaylistActions.addToFirstPlaylist(control.pendingSongPath)
        }
    }
}
