import QtQuick
import Lumetra

// The displayed artists as rows with their song counts; a row opens its artist.
RecordList {
    listName: "artistList"
    accessibleName: qsTr("Artists")
    model: ListModels.artists
    delegate: RecordRow {
        required property string name
        required property var songCountText

        title: name
        subtitle: songCountText ?? ""
        onClicked: LibraryProvider.showArtist(name)
    }
}
