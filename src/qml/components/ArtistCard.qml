import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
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
        ColumnLayout {
            x: 8
            y: parent.height * 0.7 + 6
            width: parent.width - 16
            height: parent.height * 0.3 - 12
            spacing: 0

            Item { Layout.fillHeight: true }
            Label {
                Layout.fillWidth: true
                text: card.name
                color: "white"
                lineHeight: 1.2
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            Label {
                Layout.fillWidth: true
                visible: text.length > 0
                text: card.songCountText ?? ""
                color: "white"
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Item { Layout.fillHeight: true }
        }
    }
}
