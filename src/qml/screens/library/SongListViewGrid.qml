pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Lumetra

// The displayed songs as cards, with the footer fixed below the grid.
ColumnLayout {
    id: layout

    readonly property real cellRatio: (Window.window ? Window.window.width : width) >= 780 ? 0.77 : 0.72

    spacing: 0

    GridView {
        id: grid
        objectName: "songGrid"

        // Within 24 units of the end, as last scrolled.
        property bool atEnd: false
        readonly property int columns: Math.max(1, Math.ceil(width / 310))

        Layout.fillWidth: true
        Layout.fillHeight: true
        model: ListModels.displayedSongs
        clip: true
        reuseItems: true
        boundsBehavior: Flickable.StopAtBounds
        cellWidth: width / columns
        cellHeight: (cellWidth - 10) / layout.cellRatio + 10
        ScrollBar.vertical: ScrollBar {}
        Accessible.role: Accessible.List
        Accessible.name: qsTr("Songs")

        onContentYChanged: {
            const extent = contentHeight - height
            atEnd = extent <= 0 || contentY - originY >= extent - 24
        }

        delegate: Item {
            id: cell

            required property int index
            required property string trackName
            required property var artistNames
            required property var genre
            required property string durationText
            required property var imageUrl
            required property string playName

            width: grid.cellWidth
            height: grid.cellHeight

            SongCard {
                objectName: "songCard " + cell.index
                x: 5
                y: 5
                width: cell.width - 10
                height: cell.height - 10
                trackName: cell.trackName
                artistNames: cell.artistNames
                genre: cell.genre
                durationText: cell.durationText
                imageUrl: cell.imageUrl
                playName: cell.playName
                onClicked: SongActions.playLibrarySong(cell.index)
            }
        }
    }

    EndOfListFooter {
        Layout.fillWidth: true
        atEnd: grid.atEnd
        hasEntries: grid.count > 0
    }
}
