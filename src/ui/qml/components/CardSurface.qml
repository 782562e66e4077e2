import QtQuick
import Lumetra

// A card's raised ground: its colour over a soft shadow of plain rectangles. The style's elevation
// renders each card into a layer of its own, which a grid full of cards cannot afford per frame.
Item {
    id: surface

    property color color: AppTheme.active.card
    // How far the shadow reaches below the card, in units.
    property int elevation: 4
    default property alias content: face.data

    Rectangle {
        anchors.fill: parent
        anchors.leftMargin: -1
        anchors.rightMargin: -1
        anchors.bottomMargin: -surface.elevation
        visible: surface.elevation > 0
        radius: 4
        color: Qt.rgba(0, 0, 0, 0.12)
    }
    Rectangle {
        anchors.fill: parent
        anchors.bottomMargin: -Math.ceil(surface.elevation / 2)
        visible: surface.elevation > 0
        radius: 3
        color: Qt.rgba(0, 0, 0, 0.2)
    }
    Rectangle {
        id: face
        anchors.fill: parent
        radius: 2
        color: surface.color
    }
}
