pragma Singleton
import QtQuick
import QtQuick.Controls.Material

// The two looks of the application. Values not listed keep the Material defaults of the base theme.
QtObject {
    readonly property color accent: "#548EED"
    readonly property color highlightGreen: "#01FE7B"
    readonly property string fontFamily: "Changa"

    readonly property QtObject darkTheme: QtObject {
        readonly property int base: Material.Dark
        readonly property color primary: "#548EED"
        readonly property color divider: "#548EED"
        readonly property color card: "#548EED"
        readonly property color background: "black"
        readonly property color appBar: "black"
        readonly property color appBarText: "white"
        readonly property color raisedButton: "#548EED"
        readonly property color textButton: "#548EED"
        readonly property color floatingButton: "#548EED"
        readonly property color focusedFieldUnderline: "#548EED"
        readonly property bool accentSelectionControls: false
    }

    readonly property QtObject lightTheme: QtObject {
        readonly property int base: Material.Light
        readonly property color primary: "#548EED"
        readonly property color divider: "#548EED"
        readonly property color card: "#548EED"
        readonly property color background: "white"
        readonly property color appBar: "#548EED"
        readonly property color appBarText: "white"
        readonly property color raisedButton: "#548EED"
        readonly property color textButton: "#548EED"
        readonly property color floatingButton: "#548EED"
        readonly property color focusedFieldUnderline: "#548EED"
        readonly property bool accentSelectionControls: true
    }

    function current(isDark) { return isDark ? darkTheme : lightTheme }
}
