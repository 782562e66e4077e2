import QtQuick
import QtQuick.Controls.Material
import Lumetra

// The playlists as cards, "My Favorites" first, with the new-playlist button over them.
Item {
    id: view
    objectName: "playlistGrid"

    readonly property int spacing: 10
    readonly property real ratio: Window.width >= 780 ? 0.8 : 0.71

    GridView {
        id: grid
        objectName: "playlistCards"
        anchors.fill: parent
        anchors.leftMargin: view.spacing
        anchors.topMargin: view.spacing
        model: ListModels.playlists
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        keyNavigationEnabled: true
        activeFocusOnTab: true
        // No card is marked until the keyboard picks one.
        currentIndex: -1
        ScrollBar.vertical: ScrollBar {}
        Accessible.role: Accessible.List
        Accessible.name: qsTr("Playlists")
        Keys.onReturnPressed: PlaylistProvider.showPlaylistAt(currentIndex)
        Keys.onEnterPressed: PlaylistProvider.showPlaylistAt(currentIndex)

        // Each cell holds a card and the spacing to its right and below: as many columns as keep a
        // card at most 300 wide.
        readonly property int columns: Math.max(1, Math.ceil(width / (300 + view.spacing)))
        cellWidth: width / columns
        cellHeight: (cellWidth - view.spacing) / view.ratio + view.spacing

        // The cell less the spacing; a delegate reaches the grid only through its attached view.
        delegate: PlaylistCard {
            objectName: "playlistCard " + index
            width: (GridView.view as GridView).cellWidth - 10
            height: (GridView.view as GridView).cellHeight - 10
        }

        footer: Label {
            objectName: "endOfList"
            width: parent ? parent.width - 10 : 0
            height: 56 + 80 // room for the floating button below the last card
            topPadding: 8
            text: qsTr("End Of List")
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignTop
            color: Material.secondaryTextColor
        }
    }

    NewPlaylistButton {}
}
