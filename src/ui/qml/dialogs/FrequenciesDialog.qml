pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Lumetra

// The eleven reference frequencies; the one in force is selected. Picking one retunes at once and
// leaves the dialog open.
ModalDialog {
    id: dialog
    objectName: "frequenciesDialog"

    readonly property int rowHeight: 45

    // Shown by the header below; the title is what a screen reader announces.
    title: qsTr("Solfeggio Frequencies")
    header: Label {
        text: dialog.title
        horizontalAlignment: Text.AlignHCenter
        topPadding: 20
        bottomPadding: 8
        font.pixelSize: 20
        font.weight: Font.DemiBold
    }
    topPadding: 8
    bottomPadding: 0

    onOpened: {
        rows.positionViewAtIndex(PlayerProvider.frequencyIndex, ListView.Contain)
        rows.currentIndex = PlayerProvider.frequencyIndex
        rows.forceActiveFocus()
    }

    ListView {
        id: rows
        objectName: "frequencyRows"
        implicitWidth: 300
        // All rows when the window has room for them, else a scrolling list.
        implicitHeight: Math.min(count * dialog.rowHeight,
                                 (dialog.parent ? dialog.parent.height : 820) - 200)
        clip: true
        model: PlayerProvider.frequencyTexts
        keyNavigationEnabled: true
        highlightMoveDuration: 0
        boundsBehavior: Flickable.StopAtBounds
        ScrollIndicator.vertical: ScrollIndicator {}
        Accessible.role: Accessible.List
        Accessible.name: qsTr("Solfeggio Frequencies")

        // Keyboard focus moves over the rows; Enter or Space picks the focused one.
        Keys.onReturnPressed: PlayerProvider.selectFrequency(currentIndex)
        Keys.onEnterPressed: PlayerProvider.selectFrequency(currentIndex)
        Keys.onSpacePressed: PlayerProvider.selectFrequency(currentIndex)

        delegate: ItemDelegate {
            id: row

            required property string modelData
            required property int index
            readonly property bool selected: index === PlayerProvider.frequencyIndex

            objectName: "frequency " + modelData
            width: ListView.view.width
            height: dialog.rowHeight
            text: modelData
            focusPolicy: Qt.NoFocus
            contentItem: Label {
                text: row.text
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                color: row.selected ? "white" : Material.foreground
            }
            background: Rectangle {
                color: row.selected ? AppTheme.accent
                                    : row.hovered ? Qt.alpha(Material.foreground, 0.08) : "transparent"
                // The focused row is outlined while the keys move it off the selected one.
                border.width: row.ListView.isCurrentItem && rows.activeFocus && !row.selected ? 2 : 0
                border.color: AppTheme.accent
            }
            Accessible.name: text
            Accessible.checkable: true
            Accessible.checked: selected
            onClicked: {
                rows.currentIndex = index
                PlayerProvider.selectFrequency(index)
            }
        }
    }

    footer: DialogButtonBox {
        alignment: Qt.AlignHCenter
        Button {
            objectName: "doneButton"
            text: qsTr("Done")
            flat: true
            Accessible.name: text
            onClicked: dialog.close()
        }
    }
}
