pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import Lumetra

// "Genre": filters the library by one genre, or by none ("All"). Green while a genre filters.
Button {
    id: control
    objectName: "genresButton"

    flat: true
    text: qsTr("Genre")
    font.pixelSize: 16
    Material.foreground: LibraryProvider.genreFilterActive ? AppTheme.active.selectedSection : AppTheme.accent
    Accessible.name: LibraryProvider.genreFilterActive ? qsTr("Genre, filtered") : text
    onClicked: menu.popup(control, 0, control.height)

    component GenreEntry: MenuItem {
        required property string genre

        objectName: "genre " + genre
        implicitHeight: 48
        text: genre
        Material.foreground: AppTheme.active.menuText
        Accessible.name: text
        onTriggered: LibraryProvider.filterByGenre(genre)
    }

    PopupMenu {
        id: menu
        objectName: "genreEntries"

        // Its entries are made when it first opens: forty menu items cost a library's load about
        // 50 ms, and most runs never open the menu.
        onAboutToShow: genreEntries.active = true

        // "All", then each genre once.
        Instantiator {
            id: genreEntries
            active: false
            model: ListModels.genres
            delegate: GenreEntry {
                required property string name
                genre: name
            }
            onObjectAdded: (index, entry) => menu.insertItem(index, entry)
            onObjectRemoved: (index, entry) => menu.removeItem(entry)
        }
    }
}
