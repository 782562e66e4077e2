import QtQuick
import QtQuick.Controls.Material

// One look of the application: the base Material theme, the colours of the themed elements, and
// the colours the library screen sets per look.
QtObject {
    required property int base
    required property color background
    required property color appBar
    required property bool accentSelectionControls
    required property color text
    required property color sectionDivider
    required property color frequencyLabel
    required property color settingsButton
    required property color bottomBar
    required property color menuText

    readonly property color primary: "#548EED"
    readonly property color divider: "#548EED"
    readonly property color card: "#548EED"
    readonly property color appBarText: "white"
    readonly property color raisedButton: "#548EED"
    readonly property color textButton: "#548EED"
    readonly property color floatingButton: "#548EED"
    readonly property color focusedFieldUnderline: "#548EED"
}
