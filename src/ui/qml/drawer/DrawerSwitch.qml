import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Lumetra

// A switch entry of the settings drawer: a leading icon, the title and the switch at the end.
SwitchDelegate {
    id: entry

    property string glyph

    width: ListView.view ? ListView.view.width : implicitWidth
    Accessible.name: text

    contentItem: RowLayout {
        spacing: 16
        IconGlyph {
            glyph: entry.glyph
            color: AppTheme.accent
        }
        Label {
            Layout.fillWidth: true
            text: entry.text
            elide: Text.ElideRight
        }
        // The switch itself is drawn over this room.
        Item {
            Layout.preferredWidth: entry.indicator.width
        }
    }
}
