import QtQuick
import QtQuick.Controls.Material
import Lumetra

// A song as a raised card: its artwork above, then its title, artists, genre and length. Clicking
// it plays the song.
ItemDelegate {
    id: card

    required property string trackName
    required property var artistNames
    required property var genre
    required property string durationText
    required property var imageUrl
    required property string playName

    // The style sets its own side and top paddings, which plain padding does not replace.
    padding: 0
    horizontalPadding: 0
    verticalPadding: 0
    Accessible.role: Accessible.Button
    Accessible.name: playName

    background: CardSurface {}

    // Anchors and positioners rather than layouts: a page of cards is made at once when a grid
    // opens or scrolls.
    contentItem: Item {
        clip: true

        ArtworkImage {
            id: artwork
            width: parent.width
            // The texts below keep the room they need on a short card.
            height: Math.min(card.height * 0.75, card.height - 68)
            artwork: card.imageUrl ?? ""
        }
        Rectangle {
            x: 6
            y: artwork.height + (parent.height - artwork.height - height) / 2
            width: 32
            height: 32
            radius: 16
            color: Qt.rgba(1, 1, 1, 0.2)

            IconGlyph {
                anchors.centerIn: parent
                glyph: Icons.audiotrack
                size: 18
                color: "white"
            }
        }
        Column {
            x: 44
            y: artwork.height + (parent.height - artwork.height - height) / 2
            width: parent.width - 52

            Label {
                width: parent.width
                height: 32
                verticalAlignment: Text.AlignBottom
                text: card.trackName
                color: "white"
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            Label {
                width: parent.width
                height: 16
                text: card.artistNames ?? ""
                color: "white"
                font.pixelSize: 12
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Item {
                width: parent.width
                height: Math.max(genre.implicitHeight, length.implicitHeight)

                Label {
                    id: genre
                    width: parent.width - length.width - 5
                    text: card.genre ?? ""
                    color: "white"
                    font.pixelSize: 12
                    elide: Text.ElideRight
                }
                Label {
                    id: length
                    anchors.right: parent.right
                    text: card.durationText
                    color: "white"
                    font.pixelSize: 12
                }
            }
        }
    }
}
