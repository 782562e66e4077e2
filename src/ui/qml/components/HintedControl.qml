import QtQuick
import QtQuick.Controls.Material

// Holds a control and explains on hover why it is off: a disabled control gets no hover events of
// its own. `reason` is empty while the control is on.
Item {
    property string reason

    implicitWidth: children.length > 0 ? children[0].implicitWidth : 0
    implicitHeight: children.length > 0 ? children[0].implicitHeight : 0

    HoverHandler { id: hover }
    ToolTip.text: reason
    ToolTip.visible: hover.hovered && reason.length > 0
    ToolTip.delay: 300
}
