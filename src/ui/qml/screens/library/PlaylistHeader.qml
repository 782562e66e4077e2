import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Lumetra

// Above the songs of a playlist: the way back to all playlists, and the playlist's name.
Item {
    id: header
    objectName: "playlistHeader"

    implicitHeight: 56

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 4
        anchors.rightMargin: 16
        spacing: 8

        IconButton {
            objectName: "backButton"
            glyph: Icons.arrowBack
            toolTip: qsTr("Back to playlists")
            shortcutText: "Alt+Left"
            onClicked: PlaylistProvider.hidePlaylist()
        }
        Label {
            objectName: "playlistName"
            Layout.fillWidth: true
            text: PlaylistProvider.selectedPlaylistName
            font.pixelSize: 20
            font.weight: Font.DemiBold
            elide: Text.ElideRight
            maximumLineCount: 1
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
    }

    Shortcut {
        sequence: "Alt+Left"
        onActivated: PlaylistProvider.hidePlaylist()
    }
}
