import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Lumetra

// One entry of the settings drawer: a leading icon, a title with an optional subtitle, and an
// optional trailing item.
ItemDelegate {
    id: entry

    property string glyph
    property string subtitle
    property Component trailing: null

    width: ListView.view ? ListView.view.width : implicitWidth
    Accessible.name: text
    Accessible.description: subtitle

    contentItem: RowLayout {
        spacing: 16
        IconGlyph {
            glyph: entry.glyph
            color: AppTheme.accent
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0
            Label {
                Layout.fillWidth: true
                text: entry.text
                elide: Text.ElideRight
            }
            Label {
                Layout.fillWidth: true
                visible: entry.subtitle.length > 0
                text: entry.subtitle
                font.pixelSize: 12
                opacity: 0.7
                elide: Text.ElideRight
            }
        }
        Loader {
            sourceComponent: entry.trailing
        }
    }
}
