import QtQuick
import QtQuick.Controls.Material
import Lumetra

// The search box of the playing bar. Enter opens the search page with the text as the term; the
// text stays in the box. Ctrl+F brings the keyboard here from anywhere on the screen.
Item {
    id: box

    implicitWidth: 236
    implicitHeight: 28

    function openSearch() {
        SearchProvider.updateTerm(field.text)
        page.active = true;
        (page.item as Search).open()
    }

    TextField {
        id: field
        objectName: "searchField"
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(220, box.width - 16)
        height: 28
        topPadding: 0
        bottomPadding: 0
        leftPadding: 28
        rightPadding: 8
        verticalAlignment: TextInput.AlignVCenter
        font.pixelSize: 13
        placeholderText: qsTr("Search")
        EnterKey.type: Qt.EnterKeySearch
        background: Rectangle {
            radius: 14
            color: Qt.alpha(AppTheme.active.text, 0.06)
            border.color: field.activeFocus ? AppTheme.accent : Qt.alpha(AppTheme.active.text, 0.3)
        }
        Accessible.name: qsTr("Search")
        Accessible.description: qsTr("Press Enter to search, Ctrl+F to come here")
        onAccepted: box.openSearch()

        IconGlyph {
            anchors.left: parent.left
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            glyph: Icons.search
            size: 16
            color: AppTheme.active.text
            opacity: 0.7
        }
    }

    Shortcut {
        sequence: "Ctrl+F"
        enabled: !page.active
        onActivated: {
            field.forceActiveFocus(Qt.ShortcutFocusReason)
            field.selectAll()
        }
    }

    // A new page for every search; it ends with its closing.
    Loader {
        id: page
        objectName: "searchPageLoader"
        active: false
        sourceComponent: Search {}
    }
    Connections {
        target: page.item
        function onClosed() { page.active = false }
    }
}
