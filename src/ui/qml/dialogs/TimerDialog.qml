import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Lumetra

// "Set timer": the minutes until playback stops. Opening it ends a running countdown at its next tick.
ModalDialog {
    id: dialog
    objectName: "timerDialog"

    title: qsTr("Set timer")

    onAboutToShow: {
        TimerProvider.clearActive()
        minutes.clear()
    }
    onOpened: minutes.forceActiveFocus()

    TextField {
        id: minutes
        objectName: "minutesField"
        implicitWidth: 240
        placeholderText: qsTr("Minutes")
        font.pixelSize: 20
        maximumLength: 3
        inputMethodHints: Qt.ImhDigitsOnly
        validator: RegularExpressionValidator { regularExpression: /[0-9]{0,3}/ }
        Accessible.name: qsTr("Minutes")
        onAccepted: {
            if (TimerProvider.startFromText(text))
                dialog.close()
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "cancelButton"
            text: qsTr("Cancel")
            flat: true
            Accessible.name: text
            onClicked: dialog.close()
        }
        Button {
            objectName: "startButton"
            text: qsTr("Start")
            flat: true
            Accessible.name: text
            onClicked: {
                TimerProvider.startFromText(minutes.text)
                dialog.close()
            }
        }
    }
}
