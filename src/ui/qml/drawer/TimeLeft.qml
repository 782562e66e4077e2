import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Lumetra

// The sleep timer's time left, with a button that cancels it.
RowLayout {
    implicitWidth: 95
    width: 95

    Label {
        objectName: "timeLeft"
        Layout.fillWidth: true
        text: TimerProvider.timeLeftText
        Accessible.name: qsTr("Time left %1").arg(text)
    }
    IconButton {
        objectName: "cancelTimerButton"
        glyph: Icons.cancel
        iconSize: 20
        toolTip: qsTr("Cancel timer")
        onClicked: TimerProvider.stopTimer()
    }
}
