import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Lumetra

// Cards in a lazily built grid (cells at most 300 units wide, 10 apart), with the end-of-list
// footer fixed below it. A delegate fills its cell; `cellInset` keeps the gap around its card.
// Tab reaches the grid, the arrows move an outline over the cards and Enter or Space clicks the
// outlined one.
ColumnLayout {
    id: layout

    property alias model: grid.model
    property alias delegate: grid.delegate
    property alias gridName: grid.objectName
    property string accessibleName
    readonly property alias count: grid.count
    readonly property alias cellWidth: grid.cellWidth
    readonly property alias cellHeight: grid.cellHeight
    readonly property int cellInset: 5
    // Width over height of a cell: narrower windows get taller cards.
    readonly property real cellRatio: (Window.window ? Window.window.width : width) >= 780 ? 0.77 : 0.72

    // The outlined cell's card: the cell itself or the first of its children that can be clicked.
    function clickCurrent() {
        const cell = grid.currentItem
        if (!cell)
            return
        const cards = [cell, ...Array.from(cell.children)]
        const card = cards.find(item => typeof item.clicked === "function")
        if (card)
            card.clicked()
    }

    spacing: 0

    GridView {
        id: grid

        readonly property int columns: Math.max(1, Math.ceil(width / 310))

        Layout.fillWidth: true
        Layout.fillHeight: true
        clip: true
        reuseItems: true
        boundsBehavior: Flickable.StopAtBounds
        cellWidth: width / columns
        cellHeight: (cellWidth - 2 * layout.cellInset) / layout.cellRatio + 2 * layout.cellInset
        ScrollBar.vertical: ScrollBar {}
        Accessible.role: Accessible.List
        Accessible.name: layout.accessibleName

        activeFocusOnTab: true
        keyNavigationEnabled: true
        highlightMoveDuration: 0
        highlight: FocusOutline { shown: grid.activeFocus }
        Keys.onReturnPressed: layout.clickCurrent()
        Keys.onEnterPressed: layout.clickCurrent()
        Keys.onSpacePressed: layout.clickCurrent()
    }

    EndOfListFooter {
        Layout.fillWidth: true
        atEnd: end.atEnd
        hasEntries: grid.count > 0
    }

    EndOfListRule {
        id: end
        view: grid
    }
}
