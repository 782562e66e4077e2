import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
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

    contentItem: ColumnLayout {
        spacing: 0
        clip: true

        ArtworkImage {
            Layout.fillWidth: true
            // The texts below keep the room they need on a short card.
            Layout.preferredHeight: Math.min(card.height * 0.75, card.height - 68)
            artwork: card.imageUrl ?? ""
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.leftMargin: 6
            Layout.rightMargin: 8
            spacing: 6

            Rectangle {
                Layout.preferredWidth: 32
                Layout.preferredHeight: 32
                Layout.alignment: Qt.AlignVCenter
                radius: 16
                color: Qt.rgba(1, 1, 1, 0.2)

                IconGlyph {
                    anchors.centerIn: parent
                    glyph: Icons.audiotrack
                    size: 18
                    color: "white"
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0

                Label {
                    Layout.fillWidth: true
                    Layout.preferredHeight: 32
                    verticalAlignment: Text.AlignBottom
                    text: card.trackName
                    color: "white"
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
                Label {
                    Layout.fillWidth: true
                    Layout.preferredHeight: 16
                    text: card.artistNames ?? ""
                    color: "white"
                    font.pixelSize: 12
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                RowLayout {
                    Layout.fillWidth: true
                    Label {
                        Layout.fillWidth: true
                        text: card.genre ?? ""
                        color: "white"
                        font.pixelSize: 12
                        elide: Text.ElideRight
                    }
                    Label {
                        text: card.durationText
                        color: "white"
                        font.pixelSize: 12
                    }
                }
            }
        }
    }
}
