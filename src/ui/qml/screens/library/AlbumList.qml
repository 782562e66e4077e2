import QtQuick
import Lumetra

// The displayed albums as rows; a row opens its album.
RecordList {
    listName: "albumList"
    accessibleName: qsTr("Albums")
    model: ListModels.albums
    delegate: RecordRow {
        required property string albumName
        required property string artistNames

        title: albumName
        subtitle: artistNames
        onClicked: LibraryProvider.showAlbum(albumName, artistNames)
    }
}
