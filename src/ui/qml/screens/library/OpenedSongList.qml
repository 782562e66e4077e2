pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import Lumetra

// The songs of an opened album or artist. A row is highlighted while its song plays, whatever the
// queue; `played` tells which row was clicked.
ListView {
    id: list

    signal played(int row)

    clip: true
    reuseItems: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}
    Accessible.role: Accessible.List

    delegate: SongRow {
        required property int index

        objectName: "openedSong " + index
        width: ListView.view.width
        onClicked: list.played(index)
    }
}
