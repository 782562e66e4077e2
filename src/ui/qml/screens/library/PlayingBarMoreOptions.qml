pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import Lumetra

// The play-mode button of the playing bar and its menu of the four modes.
ToolButton {
    id: control
    objectName: "playModeButton"

    // The entries in the order of the modes.
    readonly property var entries: [
        { glyph: Icons.album, text: qsTr("  Normal playback") },
        { glyph: Icons.shuffle, text: qsTr("  Shuffle all") },
        { glyph: Icons.repeatOne, text: qsTr("  Repeat one") },
        { glyph: Icons.repeat, text: qsTr("  Repeat all") }
    ]
    readonly property string modeText: entries[PlayerProvider.playMode].text.trim()

    padding: 6
    contentItem: PlayModeIcon {}
    ToolTip.text: qsTr("Play mode: ") + modeText
    ToolTip.visible: hovered && !menu.visible
    ToolTip.delay: 600
    Accessible.name: qsTr("Play mode")
    Accessible.description: modeText

    // The current entry is placed 48 units below the menu's top for each entry above it; the offset
    // cancels that, so the menu always opens in the same place over the button.
    onClicked: {
        const mode = PlayerProvider.playMode
        menu.currentIndex = mode
        menu.popup(control, 0, 48 * mode - 218, menu.itemAt(mode))
    }

    component ModeEntry: MenuItem {
        id: entry

        required property int mode

        objectName: "playMode " + text.trim()
        implicitHeight: 48
        text: control.entries[mode].text
        contentItem: Row {
            IconGlyph {
                anchors.verticalCenter: parent.verticalCenter
                glyph: control.entries[entry.mode].glyph
                size: 20
                color: entry.Material.foreground
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: entry.text
            }
        }
        Accessible.name: text.trim()
        onTriggered: PlayerProvider.setPlayMode(mode)
    }

    PopupMenu {
        id: menu
        objectName: "playModeMenu"

        ModeEntry { mode: 0 }
        ModeEntry { mode: 1 }
        ModeEntry { mode: 2 }
        ModeEntry { mode: 3 }
    }
}
