import QtQuick
import QtQuick.Window
import QtQuick.Controls.Material
import Lumetra

// The root view: the window, its close behaviour, the look in force and the router's screen.
ApplicationWindow {
    id: root

    readonly property Theme theme: AppTheme.active

    // The usual size, or the whole screen when it is smaller.
    width: Math.max(minimumWidth, Math.min(1280, Screen.desktopAvailableWidth))
    height: Math.max(minimumHeight, Math.min(820, Screen.desktopAvailableHeight))
    minimumWidth: 800
    minimumHeight: 600
    visible: true
    title: Constants.appName
    font.family: AppTheme.fontFamily
    // Labels read exactly as written, buttons included.
    font.capitalization: Font.MixedCase

    Material.theme: theme.base
    Material.primary: theme.primary
    Material.accent: theme.primary
    Material.background: theme.background

    color: theme.background
    Behavior on color { ColorAnimation { duration: AppTheme.themeChangeDuration } }

    Component.onCompleted: WindowControl.registerWindow(root)

    onClosing: function (close) {
        close.accepted = false
        WindowControl.onWindowClose()
    }

    Shortcut {
        sequence: "Select"
        onActivated: {
            const focused = root.activeFocusItem
            if (focused && typeof focused.clicked === "function")
                focused.clicked()
        }
    }

    RoutedScreen {
        objectName: "screenLoader"
        anchors.fill: parent
    }

    OpenedFilesLayer {
        anchors.fill: parent
    }
}
