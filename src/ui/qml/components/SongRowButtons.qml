import QtQuick
import Lumetra

// A song row's buttons: "Play next" where the list offers it, then the add menu.
Row {
    id: buttons

    required property string path
    required property string trackName
    required property bool showsPlayNext
    required property color iconColor

    IconButton {
        objectName: "playNextButton"
        visible: buttons.showsPlayNext
        implicitWidth: 36
        implicitHeight: 36
        padding: 6
        iconSize: 22
        glyph: Icons.queue
        iconColor: buttons.iconColor
        toolTip: qsTr("Play next")
        accessibleName: qsTr("Play next: ") + buttons.trackName
        onClicked: SongActions.addToPlayNext(buttons.path)
    }
    AddToPlaylistMenu {
        implicitWidth: 36
        implicitHeight: 36
        padding: 6
        iconSize: 22
        songPath: buttons.path
        iconColor: buttons.iconColor
        accessibleName: qsTr("Add to playlist: ") + buttons.trackName
    }
}
