import QtQuick
import Lumetra

// The logo at a fixed size, centred on a quiet ground of the look in force: the placeholder of a
// box far wider than tall, where the logo stretched to the width would come out blurred and cut.
Rectangle {
    id: ground

    property int logoSize: 128

    color: Qt.tint(AppTheme.active.background, Qt.alpha(AppTheme.accent, 0.18))

    Image {
        objectName: "centredLogo"
        anchors.centerIn: parent
        width: ground.logoSize
        height: ground.logoSize
        // Decoded at the size drawn, so it stays sharp.
        sourceSize.width: width
        sourceSize.height: height
        source: "qrc:/assets/images/logo_lumetra.png"
        fillMode: Image.PreserveAspectFit
    }
}
