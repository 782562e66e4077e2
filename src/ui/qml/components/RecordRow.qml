import QtQuick
import QtQuick.Controls.Material
import Lumetra

// A row of a plain list of the library: an audio-track icon, a title and a dimmer second line.
ItemDelegate {
    id: row

    property string title
    property string subtitle

    width: ListView.view ? ListView.view.width : implicitWidth
    height: 56
    leftPadding: 16
    rightPadding: 16
    background: Rectangle {
        color: row.down || row.hovered ? Qt.alpha(AppTheme.accent, 0.15) : "transparent"
    }
    // Anchors rather than layouts: a page of rows is made at once when a list opens or scrolls.
    contentItem: Item {
        IconGlyph {
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            glyph: Icons.audiotrack
            color: Material.foreground
        }
        Column {
            x: 40
            width: parent.width - x
            anchors.verticalCenter: parent.verticalCenter

            Label {
                width: parent.width
                text: row.title
                font.pixelSize: 15
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Label {
                width: parent.width
                visible: row.subtitle.length > 0
                text: row.subtitle
                opacity: 0.7
                font.pixelSize: 13
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
    }
    Accessible.name: subtitle.length > 0 ? title + ", " + subtitle : title
}
