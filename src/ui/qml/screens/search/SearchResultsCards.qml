pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Lumetra

// The found artists, then the found songs, each as a strip of cards under its title.
Flickable {
    id: cards
    objectName: "searchCards"

    // A found song was played or a found artist opened.
    signal acted()

    contentHeight: column.implicitHeight
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    ColumnLayout {
        id: column
        width: cards.width
        spacing: 8

        SearchSectionTitle {
            Layout.fillWidth: true
            visible: SearchProvider.hasArtists
            text: qsTr("Artists")
        }
        FoundStrip {
            objectName: "artistStrip"
            Layout.fillWidth: true
            Layout.preferredHeight: 244
            visible: SearchProvider.hasArtists
            model: ListModels.searchArtists
            Accessible.name: qsTr("Found artists")
            delegate: ArtistCard {
                required property int index

                objectName: "artistCard " + index
                width: 178
                height: 244 - 8
                y: 4
                onClicked: {
                    SearchProvider.showArtistSongs(index)
                    cards.acted()
                }
            }
        }
        SearchSectionTitle {
            Layout.fillWidth: true
            visible: SearchProvider.hasSongs
            text: qsTr("Songs")
        }
        FoundStrip {
            objectName: "songStrip"
            Layout.fillWidth: true
            Layout.preferredHeight: 250
            visible: SearchProvider.hasSongs
            model: ListModels.searchSongs
            Accessible.name: qsTr("Found songs")
            delegate: SongCard {
                required property int index

                objectName: "songCard " + index
                width: 178
                height: 250 - 8
                y: 4
                onClicked: {
                    SearchProvider.playFromSearch(index)
                    cards.acted()
                }
            }
        }
    }
}
