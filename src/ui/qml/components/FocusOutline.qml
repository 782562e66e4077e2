import QtQuick
import Lumetra

// The keyboard's place in a list or grid: an outline over the current entry while the view has
// the focus. Made as a view's highlight, drawn above the entries.
Rectangle {
    property bool shown

    z: 2
    visible: shown
    color: "transparent"
    radius: 4
    border.width: 3
    border.color: AppTheme.active.text
}
