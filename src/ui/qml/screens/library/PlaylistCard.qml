import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Lumetra

// One playlist in the grid: the logo across the card, as playlists have no artwork of their own,
// above its name. Narrow windows get the compact line.
ItemDelegate {
    id: card

    required property int index
    required property string name

    readonly property bool compact: Window.width < 389
    // The card the keyboard is on.
    readonly property bool selected: GridView.isCurrentItem && GridView.view !== null && GridView.view.activeFocus

    padding: 0
    background: CardSurface {
        elevation: card.hovered || card.selected ? 6 : 2

        Rectangle {
            anchors.fill: parent
            radius: 2
            color: "white"
            opacity: card.down ? 0.2 : card.hovered || card.selected ? 0.1 : 0
        }
    }
    contentItem: ColumnLayout {
        spacing: 0

        Image {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.margins: 8
            source: "qrc:/assets/images/logo_lumetra.png"
            fillMode: Image.PreserveAspectFit
            sourceSize.width: 256
            smooth: true
            Accessible.ignored: true
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.preferredHeight: card.compact ? 48 : 64
            Layout.leftMargin: card.compact ? 8 : 16
            Layout.rightMargin: card.compact ? 8 : 16
            spacing: card.compact ? 8 : 16

            IconGlyph {
                glyph: Icons.libraryMusic
                size: card.compact ? 20 : 24
                color: "white"
            }
            Label {
                Layout.fillWidth: true
                text: card.name
                color: "white"
                font.pixelSize: card.compact ? 13 : 16
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }
    }
    Accessible.role: Accessible.Button
    Accessible.name: qsTr("Open playlist ") + name
    onClicked: PlaylistProvider.showPlaylistAt(index)
}
