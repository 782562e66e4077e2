import QtQuick
import Lumetra

// What a row swiped from the end towards the start uncovers: red, with the bin near the end edge so
// that it shows first.
Rectangle {
    color: "#D32F2F"
    // Only drawn: a press here goes to the row itself. Qt 6.4's SwipeDelegate can pass a press
    // inside this item back and forth between its own handlers until the stack runs out.
    containmentMask: Item {}

    IconGlyph {
        glyph: Icons.deleteBin
        color: "white"
        x: (parent.width - width) * (1 + 0.66) / 2
        anchors.verticalCenter: parent.verticalCenter
    }
}
