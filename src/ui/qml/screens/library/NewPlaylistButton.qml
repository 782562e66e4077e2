import QtQuick
import QtQuick.Controls.Material
import Lumetra

// The round "+" that floats near the lower right corner of the playlists and opens the new-playlist
// dialog.
RoundButton {
    id: button
    objectName: "newPlaylistButton"

    x: parent ? (parent.width - width) * 0.95 : 0
    y: parent ? (parent.height - height) * 0.89 : 0
    width: 56
    height: 56
    highlighted: true
    Material.accent: AppTheme.active.floatingButton
    Material.elevation: 6

    contentItem: IconGlyph {
        glyph: Icons.add
        color: "white"
    }
    ToolTip.text: qsTr("New playlist")
    ToolTip.visible: hovered
    ToolTip.delay: 600
    Accessible.name: qsTr("New playlist")

    onClicked: {
        dialog.active = true
        const newPlaylist = dialog.item as NewPlaylistDialog
        newPlaylist.open()
    }

    Loader {
        id: dialog
        active: false
        sourceComponent: NewPlaylistDialog {}
    }
}
