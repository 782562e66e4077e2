import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Lumetra

// One step of the first-run flow: its status, what it does, and its buttons. While the step runs
// the main button spins and stays pressable.
Pane {
    id: card

    property string title
    property string text
    property int status: OnboardingCoordinator.OnboardingStepStatus.pending
    // What the step came to, under its text; empty for nothing.
    property string detail
    property string buttonLabel
    property bool buttonEnabled: true
    property string secondLabel
    property bool secondEnabled: true
    // Heard with a button while it is disabled.
    property string unavailableReason

    signal buttonClicked()
    signal secondClicked()

    readonly property var looks: [
        { glyph: Icons.radioButtonUnchecked, color: Qt.rgba(1, 1, 1, 0.38), name: qsTr("pending") },
        { glyph: Icons.autorenew, color: "#81D4FA", name: qsTr("in progress") },
        { glyph: Icons.checkCircle, color: "#66BB6A", name: qsTr("done") },
        { glyph: Icons.error, color: "#EF5350", name: qsTr("failed") },
        { glyph: Icons.skipNext, color: "#FFA726", name: qsTr("skipped") }
    ]
    readonly property var look: looks[status]
    readonly property bool running: status === OnboardingCoordinator.OnboardingStepStatus.inProgress

    padding: 16
    Material.elevation: 2
    // The cards' blue, dimmed over the black ground so that text and buttons stay readable.
    Material.background: Qt.rgba(0x54 / 255, 0x8E / 255, 0xED / 255, 0.18)

    ColumnLayout {
        anchors.fill: parent
        spacing: 8

        RowLayout {
            spacing: 10
            IconGlyph {
                objectName: "statusIcon"
                Layout.alignment: Qt.AlignTop
                glyph: card.look.glyph
                color: card.look.color
                Accessible.ignored: false
                Accessible.role: Accessible.StaticText
                Accessible.name: qsTr("Status: %1").arg(card.look.name)
            }
            Label {
                Layout.fillWidth: true
                text: card.title
                font.pixelSize: 18
                font.weight: Font.DemiBold
                wrapMode: Text.WordWrap
            }
        }
        Label {
            Layout.fillWidth: true
            text: card.text
            wrapMode: Text.WordWrap
            opacity: 0.85
        }
        Label {
            objectName: "statusDetail"
            Layout.fillWidth: true
            visible: card.detail.length > 0
            text: card.detail
            color: card.look.color
            font.weight: Font.DemiBold
            wrapMode: Text.WordWrap
        }
        RowLayout {
            spacing: 12
            Button {
                id: mainButton
                objectName: "mainButton"
                highlighted: true
                enabled: card.buttonEnabled
                text: card.buttonLabel
                Accessible.name: card.buttonLabel
                Unavailable.reason: card.unavailableReason
                // While the step runs the label gives way to a spinner of the same place.
                contentItem: Label {
                    text: card.running ? "" : card.buttonLabel
                    // Dimmed as the style dims a disabled button's text.
                    color: mainButton.enabled ? "white" : Qt.rgba(1, 1, 1, 0.38)
                    font.pixelSize: 14
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter

                    BusyIndicator {
                        anchors.centerIn: parent
                        visible: card.running
                        running: card.running
                        width: 24
                        height: 24
                        Material.accent: "white"
                    }
                }
                onClicked: card.buttonClicked()
            }
            Button {
                id: secondButton
                objectName: "secondButton"
                visible: card.secondLabel.length > 0
                enabled: card.secondEnabled
                flat: true
                text: card.secondLabel
                Accessible.name: text
                Unavailable.reason: card.unavailableReason
                // Its own outline, so keyboard focus widens it and hover and press tint it.
                background: Rectangle {
                    implicitHeight: 36
                    radius: 2
                    color: secondButton.down ? Qt.rgba(1, 1, 1, 0.16)
                                             : secondButton.hovered || secondButton.visualFocus ? Qt.rgba(1, 1, 1, 0.08)
                                                                                                 : "transparent"
                    border.width: secondButton.visualFocus ? 2 : 1
                    border.color: secondButton.visualFocus ? "white"
                                                           : secondButton.enabled ? AppTheme.accent : Qt.rgba(1, 1, 1, 0.2)
                }
                onClicked: card.secondClicked()
            }
        }
    }
}
