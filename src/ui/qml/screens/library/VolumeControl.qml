import QtQuick
import QtQuick.Controls.Material
import Lumetra

// The volume in the playing bar: a mute button whose icon shows the level, and a compact slider.
// The wheel over either, and Ctrl+Up / Ctrl+Down anywhere, change it by 5 %.
Row {
    id: control
    objectName: "volumeControl"

    readonly property int step: 5
    readonly property int volume: PlayerProvider.volume
    readonly property string keysText: upKey.nativeText + ", " + downKey.nativeText
    // What the wheel has turned and not yet applied: a touchpad sends small parts of a notch.
    property real wheelRest: 0

    Accessible.role: Accessible.Grouping
    Accessible.name: qsTr("Volume")

    function changeBy(amount) {
        PlayerProvider.setVolume(volume + amount)
    }

    IconButton {
        objectName: "muteButton"
        anchors.verticalCenter: parent.verticalCenter
        implicitWidth: 32
        implicitHeight: 32
        padding: 4
        iconSize: 20
        glyph: control.volume === 0 ? Icons.volumeOff : control.volume < 50 ? Icons.volumeDown : Icons.volumeUp
        toolTip: control.volume === 0 ? qsTr("Unmute") : qsTr("Mute")
        onClicked: PlayerProvider.toggleMute()
    }
    Slider {
        id: slider
        objectName: "volumeSlider"
        anchors.verticalCenter: parent.verticalCenter
        width: 96
        // As tall as the buttons beside it: the style's 48 would make the bar taller.
        height: 32
        from: 0
        to: 100
        stepSize: 1
        value: control.volume
        Material.accent: AppTheme.accent
        onMoved: PlayerProvider.setVolume(Math.round(value))
        ToolTip.text: qsTr("Volume %1 % (%2)").arg(control.volume).arg(control.keysText)
        ToolTip.visible: hovered || pressed
        ToolTip.delay: pressed ? 0 : 600
        Accessible.name: qsTr("Volume")
    }

    WheelHandler {
        acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
        onWheel: function (event) {
            control.wheelRest += event.angleDelta.y
            const notches = Math.trunc(control.wheelRest / 120)
            control.wheelRest -= notches * 120
            if (notches !== 0)
                control.changeBy(notches * control.step)
        }
    }

    Shortcut {
        id: upKey
        sequence: "Ctrl+Up"
        onActivated: control.changeBy(control.step)
    }
    Shortcut {
        id: downKey
        sequence: "Ctrl+Down"
        onActivated: control.changeBy(-control.step)
    }
}
