import QtQuick
import QtQuick.Controls.Material
import Lumetra

// The first-run flow: add a music folder, then optionally sync artwork.
Page {
    objectName: "onboardingScreen"

    Label {
        anchors.centerIn: parent
        text: Constants.appName
        font.pixelSize: 48
        font.weight: Font.DemiBold
        color: AppTheme.accent
    }
}
