import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Lumetra

// Rows in a scrolling list, with the end-of-list footer fixed below it. Tab reaches the list, the
// arrows move an outline over the rows and Enter or Space clicks the outlined one.
ColumnLayout {
    id: layout

    property alias model: list.model
    property alias delegate: list.delegate
    property alias listName: list.objectName
    property string accessibleName
    readonly property alias count: list.count

    spacing: 0

    ListView {
        id: list

        Layout.fillWidth: true
        Layout.fillHeight: true
        clip: true
        reuseItems: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        Accessible.role: Accessible.List
        Accessible.name: layout.accessibleName

        activeFocusOnTab: true
        keyNavigationEnabled: true
        highlightMoveDuration: 0
        highlight: FocusOutline { shown: list.activeFocus }
        Keys.onReturnPressed: currentItem?.clicked()
        Keys.onEnterPressed: currentItem?.clicked()
        Keys.onSpacePressed: currentItem?.clicked()
    }

    EndOfListFooter {
        Layout.fillWidth: true
        atEnd: end.atEnd
        hasEntries: list.count > 0
    }

    EndOfListRule {
        id: end
        view: list
    }
}
