import QtQuick

// Whether a view is scrolled to within 24 units of its end. It changes only as the view scrolls,
// so a view that fits without scrolling is not at its end.
QtObject {
    id: rule

    required property Flickable view
    property bool atEnd: false

    readonly property Connections scrolling: Connections {
        target: rule.view
        function onContentYChanged() {
            const view = rule.view
            const extent = view.contentHeight - view.height
            rule.atEnd = extent <= 0 || view.contentY - view.originY >= extent - 24
        }
    }
}
