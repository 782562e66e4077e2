import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Lumetra

// "Play all": the displayed songs as they are now, as a queue of their own, from the first.
Button {
    objectName: "playAllButton"
    Layout.leftMargin: 8
    Layout.rightMargin: 8
    Layout.topMargin: 6
    Layout.bottomMargin: 6
    highlighted: true
    enabled: LibraryProvider.hasDisplayedSongs
    contentItem: Row {
        spacing: 6
        IconGlyph {
            anchors.verticalCenter: parent.verticalCenter
            glyph: Icons.playArrow
            size: 20
            color: "white"
        }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Play all")
            color: "white"
        }
    }
    Accessible.name: qsTr("Play all")
    Unavailable.reason: qsTr("Unavailable while no songs are shown")
    onClicked: SongActions.playAll()
}
