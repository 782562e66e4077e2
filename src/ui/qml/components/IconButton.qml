import QtQuick
import QtQuick.Controls.Material
import QtQuick.Templates as T
import Lumetra

// A flat button showing one icon; its tooltip is also its accessible name, and names the key that
// does the same when there is one. A round shade shows hover, focus and press: lists hold several
// of these per row, where the style's animated ripple costs a frame when a page of rows is made.
T.ToolButton {
    id: control

    property string glyph
    property string toolTip
    // The key sequence that does what the button does, as the tooltip shows it: "Ctrl+Right".
    property string shortcutText
    // Where the tooltip alone would not tell a screen-reader user which item the button acts on.
    property string accessibleName: toolTip
    property color iconColor: Material.foreground
    property int iconSize: 24

    implicitWidth: Math.max(implicitBackgroundWidth, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight, implicitContentHeight + topPadding + bottomPadding)
    padding: 6

    background: Rectangle {
        implicitWidth: control.Material.touchTarget
        implicitHeight: control.Material.touchTarget
        x: (parent.width - width) / 2
        y: (parent.height - height) / 2
        width: Math.min(parent.width, parent.height)
        height: width
        radius: width / 2
        color: control.Material.rippleColor
        visible: control.enabled && (control.down || control.visualFocus || control.hovered)
        opacity: control.down ? 1 : 0.6
    }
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
