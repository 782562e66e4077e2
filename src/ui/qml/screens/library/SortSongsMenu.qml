import QtQuick
import QtQuick.Controls.Material
import Lumetra

// "Sort By": the orders of the song list.
Button {
    id: control
    objectName: "sortSongsButton"

    flat: true
    text: qsTr("Sort By")
    font.pixelSize: 16
    Material.foreground: AppTheme.accent
    Accessible.name: text
    onClicked: menu.popup(control, 0, control.height)

    component SortEntry: MenuItem {
        required property string value

        objectName: "sort " + value
        implicitHeight: 48
        Material.foreground: AppTheme.active.menuText
        Accessible.name: text
        onTriggered: LibraryProvider.sortSongs(value)
    }

    PopupMenu {
        id: menu
        objectName: "sortEntries"

        SortEntry { text: qsTr("Song title - ascending"); value: "title-ascending" }
        SortEntry { text: qsTr("Song title - descending"); value: "title-descending" }
        SortEntry { text: qsTr("Duration - ascending"); value: "duration-ascending" }
        SortEntry { text: qsTr("Duration - descending"); value: "duration-descending" }
    }
}
