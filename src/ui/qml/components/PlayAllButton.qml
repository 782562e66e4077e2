import QtQuick
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl
import QtQuick.Layouts
import Lumetra

// "Play all": the displayed songs as they are now, as a queue of their own, from the first.
Button {
    id: control

    objectName: "playAllButton"
    Layout.leftMargin: 8
    Layout.rightMargin: 8
    Layout.topMargin: 6
    Layout.bottomMargin: 6
    highlighted: true
    enabled: LibraryProvider.hasDisplayedSongs
    // The style's raised ground renders the button into a layer through a shadow effect, which
    // costs a section several milliseconds each time it opens: the shadow is plain rectangles here.
    background: CardSurface {
        implicitWidth: 64
        implicitHeight: control.Material.buttonHeight
        color: control.enabled ? control.Material.highlightedButtonColor : control.Material.buttonDisabledColor
        elevation: !control.enabled ? 0 : control.down ? 4 : 2

        Ripple {
            clipRadius: 2
            width: parent.width
            height: parent.height
            pressed: control.pressed
            anchor: control
            active: control.enabled && (control.down || control.visualFocus || control.hovered)
            color: control.Material.rippleColor
        }
    }
    contentItem: Row {
        spacing: 6
        IconGlyph {
            anchors.verticalCenter: parent.verticalCenter
            glyph: Icons.playArrow
            size: 20
            color: "white"
        }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Play all")
            color: "white"
        }
    }
    Accessible.name: qsTr("Play all")
    Unavailable.reason: qsTr("Unavailable while no songs are shown")
    onClicked: SongActions.playAll()
}
