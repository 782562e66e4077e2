import QtQuick
import QtQuick.Controls.Material
import Lumetra

// The library screen's app bar: the logo back to the library, the frequency, the settings.
ToolBar {
    id: bar

    signal frequencyClicked()
    signal settingsClicked()

    implicitHeight: 56
    Material.elevation: ThemeProvider.isDarkMode ? 4 : 0
    background: Rectangle {
        color: AppTheme.active.appBar
        Behavior on color { ColorAnimation { duration: AppTheme.themeChangeDuration } }
    }

    ToolButton {
        id: logo
        objectName: "logoButton"
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        width: 68
        height: parent.height - 8
        padding: 0
        // The logo is a disc on a clear ground, so its box needs no rounded clip.
        contentItem: Image {
            source: "qrc:/assets/images/logo_lumetra.png"
            sourceSize.width: 96
            sourceSize.height: 96
            fillMode: Image.PreserveAspectFit
        }
        ToolTip.text: qsTr("Go to library")
        ToolTip.visible: hovered
        ToolTip.delay: 600
        Accessible.name: qsTr("Go to library")
        onClicked: {
            MenuProvider.resetState()
            Routes.go("/")
        }
    }

    Button {
        id: frequency
        objectName: "frequencyTitle"
        anchors.centerIn: parent
        flat: true
        text: PlayerProvider.frequencyText
        font.pixelSize: 20
        Accessible.name: text
        contentItem: Label {
            text: frequency.text
            font: frequency.font
            color: AppTheme.active.frequencyLabel
            style: Text.Outline
            styleColor: AppTheme.active.frequencyLabelOutline
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        onClicked: bar.frequencyClicked()
    }

    IconButton {
        objectName: "settingsButton"
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        glyph: Icons.settings
        toolTip: qsTr("Settings")
        iconColor: AppTheme.active.settingsButton
        onClicked: bar.settingsClicked()
    }
}
