import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Lumetra

// The first-run flow: add a music folder, then optionally sync artwork.
Page {
    objectName: "onboardingScreen"

    ColumnLayout {
        anchors.centerIn: parent
        spacing: 16

        Image {
            Layout.alignment: Qt.AlignHCenter
            source: "qrc:/assets/images/logo_lumetra.png"
            sourceSize: Qt.size(128, 128)
        }
        Label {
            Layout.alignment: Qt.AlignHCenter
            text: Constants.appName
            font.pixelSize: 48
            font.weight: Font.DemiBold
            color: AppTheme.accent
        }
    }
}
