import QtQuick
import QtQuick.Controls.Material
import Lumetra

// An artist as a raised card: the picture, then the name and the song count. It opens the artist.
ItemDelegate {
    id: card

    required property string name
    required property var imageUrl
    required property var songCountText

    // The style sets its own side and top paddings, which plain padding does not replace.
    padding: 0
    horizontalPadding: 0
    verticalPadding: 0
    Accessible.role: Accessible.Button
    Accessible.name: qsTr("Open artist ") + name

    background: CardSurface {}

    // Split 7 : 3 from the top.
    contentItem: Item {
        clip: true

        ArtworkImage {
            width: parent.width
            height: parent.height * 0.7
            artwork: card.imageUrl ?? ""
        }
        // Centred in the lower part.
        Column {
            x: 8
            y: parent.height * 0.7 + 6 + (parent.height * 0.3 - 12 - height) / 2
            width: parent.width - 16

            Label {
                width: parent.width
                text: card.name
                color: "white"
                lineHeight: 1.2
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            Label {
                width: parent.width
                visible: text.length > 0
                text: card.songCountText ?? ""
                color: "white"
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
    }
}
