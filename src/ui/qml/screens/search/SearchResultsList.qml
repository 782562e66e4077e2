pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import Qt.labs.qmlmodels
import Lumetra

// The found artists, then the found songs, as rows under their titles in one list.
ListView {
    id: list
    objectName: "searchList"

    // A found song was played or a found artist opened.
    signal acted()

    model: ListModels.searchRows
    clip: true
    reuseItems: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}
    Accessible.role: Accessible.List
    Accessible.name: qsTr("Search results")

    delegate: DelegateChooser {
        role: "kind"

        DelegateChoice {
            roleValue: "title"

            SearchSectionTitle {
                required property string title

                width: ListView.view.width
                text: title
            }
        }
        DelegateChoice {
            roleValue: "artist"

            RecordRow {
                required property int sourceRow
                required property string artistName
                required property var artistSongCountText

                objectName: "foundArtist " + sourceRow
                title: artistName
                subtitle: artistSongCountText ?? ""
                Accessible.name: qsTr("Open artist ") + artistName
                onClicked: {
                    SearchProvider.showArtistSongs(sourceRow)
                    list.acted()
                }
            }
        }
        DelegateChoice {
            roleValue: "song"

            SongRow {
                required property int sourceRow

                objectName: "foundSong " + sourceRow
                width: ListView.view.width
                showsPlayNext: true
                onClicked: {
                    SearchProvider.playFromSearch(sourceRow)
                    list.acted()
                }
            }
        }
    }
}
