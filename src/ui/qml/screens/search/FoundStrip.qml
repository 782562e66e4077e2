import QtQuick
import QtQuick.Controls.Material

// A row of found cards that scrolls sideways: by dragging with the mouse or a finger, by the wheel,
// or by its scroll bar.
ListView {
    orientation: ListView.Horizontal
    spacing: 8
    leftMargin: 8
    rightMargin: 8
    clip: true
    reuseItems: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.horizontal: ScrollBar {}
    Accessible.role: Accessible.List

    // The wheel's vertical turns move a sideways strip too.
    WheelHandler {
        acceptedDevices: PointerDevice.Mouse
        orientation: Qt.Vertical
        target: null
        onWheel: function (event) {
            const list = parent as ListView
            const step = event.angleDelta.y !== 0 ? event.angleDelta.y : event.angleDelta.x
            list.contentX = Math.max(list.originX - list.leftMargin,
                                     Math.min(list.contentX - step,
                                              list.originX + list.contentWidth + list.rightMargin - list.width))
        }
    }
}
