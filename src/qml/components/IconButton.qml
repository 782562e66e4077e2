import QtQuick
import QtQuick.Controls.Material
import Lumetra

// A flat button showing one icon; its tooltip is also its accessible name, and names the key that
// does the same when there is one.
ToolButton {
    id: control

    property string glyph
    property string toolTip
    // The key sequence that does what the button does, as the tooltip shows it: "Ctrl+Right".
    property string shortcutText
    // Where the tooltip alone would not tell a screen-reader user which item the button acts on.
    property string accessibleName: toolTip
    property color iconColor: Material.foreground
    property int iconSize: 24

    contentItem: IconGlyph {
        glyph: control.glyph
        size: control.iconSize
        color: control.iconColor
        opacity: control.enabled ? 1 : 0.38
    }
    ToolTip.text: shortcutText.length > 0 ? toolTip + " (" + shortcutText + ")" : toolTip
    ToolTip.visible: hovered && toolTip.length > 0
    ToolTip.delay: 600
    Accessible.name: accessibleName
}
