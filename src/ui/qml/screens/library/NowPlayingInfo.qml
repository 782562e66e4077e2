import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Lumetra

// The current song at the left of the playing bar: its artwork, title and artists; a dimmed note
// and "No track selected" without one.
RowLayout {
    id: info

    readonly property var song: PlayerProvider.currentSong
    readonly property bool hasSong: PlayerProvider.hasCurrentSong

    spacing: 10

    Item {
        Layout.preferredWidth: 48
        Layout.preferredHeight: 48

        IconGlyph {
            anchors.centerIn: parent
            visible: !info.hasSong
            glyph: Icons.musicNote
            size: 28
            color: Material.foreground
            opacity: 0.38
        }
        RoundedArtwork {
            objectName: "nowPlayingArtwork"
            anchors.fill: parent
            visible: info.hasSong
            artwork: PlayerProvider.currentSongArtwork
            requestedWidth: 96
        }
    }

    Label {
        objectName: "noTrackLabel"
        visible: !info.hasSong
        Layout.fillWidth: true
        text: qsTr("No track selected")
        elide: Text.ElideRight
        opacity: 0.6
    }

    ColumnLayout {
        visible: info.hasSong
        Layout.fillWidth: true
        spacing: 0

        Label {
            objectName: "nowPlayingTitle"
            Layout.fillWidth: true
            text: info.song.trackName ?? ""
            font.pixelSize: 13
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Label {
            objectName: "nowPlayingArtists"
            Layout.fillWidth: true
            text: info.song.artistNames ?? ""
            font.pixelSize: 11
            elide: Text.ElideRight
            maximumLineCount: 1
            opacity: 0.7
        }
    }
}
