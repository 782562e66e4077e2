import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Lumetra

// Elapsed time, a seek slider and the remaining time of the current song. While it is shown it asks
// the page for the position, faster while audio runs.
RowLayout {
    id: progress

    implicitHeight: 14
    spacing: 0

    PositionPoll {
        id: poll
        player: PlayerProvider
        valueStep: slider.availableWidth > 0 ? maximum / slider.availableWidth : 0
    }

    Label {
        objectName: "elapsedLabel"
        Layout.preferredWidth: 44
        horizontalAlignment: Text.AlignHCenter
        text: poll.elapsedText
        font.pixelSize: 10
    }

    Slider {
        id: slider
        objectName: "positionSlider"
        Layout.fillWidth: true
        Layout.preferredHeight: 14
        implicitHeight: 14
        padding: 0
        topInset: 0
        bottomInset: 0
        from: 0
        to: poll.maximum
        enabled: poll.hasLength
        Unavailable.reason: qsTr("Unavailable until the song's length is known")
        Material.accent: AppTheme.accent

        background: Item {
            Rectangle {
                x: slider.leftPadding
                anchors.verticalCenter: parent.verticalCenter
                width: slider.availableWidth
                height: 2
                color: Qt.alpha(AppTheme.accent, slider.enabled ? 0.3 : 0.15)

                Rectangle {
                    width: slider.visualPosition * parent.width
                    height: parent.height
                    color: slider.enabled ? AppTheme.accent : "transparent"
                }
            }
        }
        // Focused from the keyboard, the thumb grows and gets a ring, as the other controls mark focus.
        handle: Rectangle {
            x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
            y: slider.topPadding + (slider.availableHeight - height) / 2
            implicitWidth: slider.visualFocus ? 14 : 10
            implicitHeight: implicitWidth
            radius: width / 2
            color: AppTheme.accent
            border.width: slider.visualFocus ? 2 : 0
            border.color: AppTheme.active.text
            visible: slider.enabled
        }

        // Read out as the position in minutes: "Position 1:01".
        Accessible.name: poll.accessibleValue
        // A drag seeks once, where the thumb is let go: seeking on every step would send the audio to
        // the drag's first step, and the player's seek guard would drop the rest. Keys seek at once.
        onPressedChanged: {
            if (!pressed)
                poll.seek(value)
        }
        onMoved: {
            if (!pressed)
                poll.seek(value)
        }
        Component.onCompleted: value = poll.value

        // The page's position shows except while the user holds the thumb.
        Connections {
            target: poll
            function onPositionChanged() {
                if (!slider.pressed)
                    slider.value = poll.value
            }
        }
    }

    Label {
        objectName: "remainingLabel"
        Layout.preferredWidth: 44
        horizontalAlignment: Text.AlignHCenter
        text: poll.remainingText
        font.pixelSize: 10
    }
}
