pragma Singleton
import QtQuick
import QtQuick.Controls.Material
import Lumetra

// The two looks of the application. Values not listed keep the Material defaults of the base theme.
QtObject {
    readonly property color accent: "#548EED"
    readonly property color highlightGreen: "#01FE7B"
    readonly property string fontFamily: "Changa"
    // A change of look animates colours over this many milliseconds.
    readonly property int themeChangeDuration: 200
    // Behind modal dialogs and drawers, in both looks.
    readonly property color modalDim: Qt.rgba(0, 0, 0, 0.5)

    readonly property Theme darkTheme: Theme {
        base: Material.Dark
        background: "black"
        appBar: "black"
        accentSelectionControls: false
        text: "white"
        sectionDivider: "white"
        frequencyLabel: "#548EED"
        frequencyLabelOutline: "transparent"
        selectedSection: "#01FE7B"
        settingsButton: "#548EED"
        bottomBar: "black"
        menuText: "white"
        raisedSurface: "#2C2C2C"
    }

    readonly property Theme lightTheme: Theme {
        base: Material.Light
        background: "white"
        appBar: "#548EED"
        accentSelectionControls: true
        text: "black"
        sectionDivider: "#548EED"
        frequencyLabel: "#01FE7B"
        frequencyLabelOutline: "#0B3D1F"
        // The green on white is too faint to read; a darker green keeps the meaning.
        selectedSection: "#007A3D"
        settingsButton: "white"
        bottomBar: Qt.rgba(0x54 / 255, 0x8E / 255, 0xED / 255, 32 / 255)
        menuText: "black"
        raisedSurface: "white"
    }

    function current(isDark: bool): Theme { return isDark ? darkTheme : lightTheme }
    // The look in force.
    readonly property Theme active: current(ThemeProvider.isDarkMode)
}
