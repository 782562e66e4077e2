import QtQuick
import QtQuick.Controls.Material
import Lumetra

// The displayed songs as rows, the footer scrolling with them. The playing song's rows are
// highlighted while the library is the queue. Tab reaches the list, the arrows move an outline over
// the rows and Enter or Space plays the outlined one.
ListView {
    id: list
    objectName: "songList"

    readonly property alias atEnd: end.atEnd

    model: ListModels.displayedSongs
    clip: true
    reuseItems: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}
    Accessible.role: Accessible.List
    Accessible.name: qsTr("Songs")

    activeFocusOnTab: true
    keyNavigationEnabled: true
    highlightMoveDuration: 0
    highlight: FocusOutline { shown: list.activeFocus }
    Keys.onReturnPressed: currentItem?.clicked()
    Keys.onEnterPressed: currentItem?.clicked()
    Keys.onSpacePressed: currentItem?.clicked()

    EndOfListRule {
        id: end
        view: list
    }

    // Reached through the attached view: a footer bound to the list's id is not made in this version.
    footer: EndOfListFooter {
        width: ListView.view.width
        atEnd: (ListView.view as SongListViewList).atEnd
        hasEntries: ListView.view.count > 0
    }

    delegate: SongRow {
        required property int index

        objectName: "songRow " + index
        width: ListView.view.width
        showsIcon: true
        showsPlayNext: true
        onClicked: SongActions.playLibrarySong(index)
    }
}
