import QtQuick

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
    // Drawn around the frequency label where its green alone would not stand out from the bar.
    required property color frequencyLabelOutline
    // The selected section's name; its green mark is drawn under it in both looks.
    required property color selectedSection
    required property color settingsButton
    required property color bottomBar
    required property color menuText
    // Menus opened over the page: set apart from the page's own ground.
    required property color raisedSurface

    readonly property color primary: "#548EED"
    readonly property color divider: "#548EED"
    readonly property color card: "#548EED"
    readonly property color appBarText: "white"
    readonly property color raisedButton: "#548EED"
    readonly property color textButton: "#548EED"
    readonly property color floatingButton: "#548EED"
    readonly property color focusedFieldUnderline: "#548EED"
}
