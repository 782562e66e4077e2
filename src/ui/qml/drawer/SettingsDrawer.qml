import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Lumetra

// The settings drawer at the right of the library screen: the look, the library, the sleep timer,
// the version and the product site's pages.
Drawer {
    id: drawer
    objectName: "settingsDrawer"

    signal libraryRequested()

    // The leveling modes in their order: off, by the track's ReplayGain, by the album's.
    readonly property var levelingTexts: [qsTr("Off"), qsTr("Track"), qsTr("Album")]

    function refreshMetadata() {
        close()
        if (LibraryProvider.folderPaths.length === 0)
            return
        refreshSummary.folders = LibraryProvider.folderPaths
        refreshSummary.open()
    }

    // Once it starts to close it lets the input through, as the dialogs do.
    property bool closing: false

    edge: Qt.RightEdge
    modal: !closing
    onClosed: closing = false
    onAboutToHide: closing = true
    Overlay.modal: DimLayer {}
    Accessible.name: qsTr("Settings")
    width: Math.min(340, parent.width * 0.85)
    height: parent.height

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: Qt.rgba(0x54 / 255, 0x8E / 255, 0xED / 255, 100 / 255)
        }

        ListView {
            id: entries
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(contentHeight, drawer.height - footerColumn.implicitHeight - 1)
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            Accessible.role: Accessible.List
            Accessible.name: drawer.Accessible.name

            // Tab reaches the entries, the arrows move an outline over them and Enter or Space
            // presses the outlined one: a switch flips, an entry opens.
            activeFocusOnTab: true
            keyNavigationEnabled: true
            highlightMoveDuration: 0
            highlight: FocusOutline { shown: entries.activeFocus }
            function pressCurrent() {
                const entry = currentItem as AbstractButton
                if (!entry)
                    return
                if (entry.checkable) {
                    entry.toggle()
                    entry.toggled()
                } else {
                    entry.clicked()
                }
            }
            Keys.onReturnPressed: pressCurrent()
            Keys.onEnterPressed: pressCurrent()
            Keys.onSpacePressed: pressCurrent()

            model: ObjectModel {
                DrawerSwitch {
                    objectName: "darkModeSwitch"
                    glyph: Icons.darkMode
                    text: qsTr("Dark Mode")
                    checked: ThemeProvider.isDarkMode
                    onToggled: ThemeProvider.setDarkMode(checked)
                }
                DrawerEntry {
                    objectName: "libraryEntry"
                    glyph: Icons.libraryMusic
                    text: qsTr("Library")
                    trailing: chevron
                    onClicked: {
                        drawer.close()
                        drawer.libraryRequested()
                    }
                }
                DrawerEntry {
                    objectName: "refreshMetadataEntry"
                    glyph: Icons.sync
                    text: qsTr("Refresh metadata")
                    subtitle: qsTr("Update album and artist info")
                    onClicked: drawer.refreshMetadata()
                }
                DrawerSwitch {
                    objectName: "listViewSwitch"
                    glyph: Icons.list
                    text: qsTr("List View")
                    checked: ThemeProvider.isListView
                    onToggled: ThemeProvider.setListView(checked)
                }
                DrawerEntry {
                    id: levelingEntry
                    objectName: "volumeLevelingEntry"
                    glyph: Icons.equalizer
                    text: qsTr("Volume leveling")
                    subtitle: drawer.levelingTexts[PlayerProvider.levelingMode]
                    onClicked: levelingMenu.popup(levelingEntry, levelingEntry.width - levelingMenu.width, 0)
                }
                DrawerEntry {
                    objectName: "timerEntry"
                    glyph: Icons.alarm
                    text: qsTr("Timer")
                    trailing: TimerProvider.isActive ? timeLeft : chevron
                    onClicked: timerDialog.open()
                }
            }
        }

        ColumnLayout {
            id: footerColumn
            Layout.fillWidth: true
            spacing: 0

            Label {
                objectName: "versionLine"
                Layout.topMargin: 8
                Layout.alignment: Qt.AlignHCenter
                text: AppInfo.versionLine
                font.pixelSize: 11
                color: Material.foreground
                opacity: 0.38
            }

            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 32
                Layout.rightMargin: 32

                Item { Layout.fillWidth: true }
                SiteLinkButton { label: qsTr("Support"); link: AppInfo.Support }
                Item { Layout.fillWidth: true }
                Separator {}
                Item { Layout.fillWidth: true }
                SiteLinkButton { label: qsTr("Terms"); link: AppInfo.Terms }
                Item { Layout.fillWidth: true }
                Separator {}
                Item { Layout.fillWidth: true }
                SiteLinkButton { label: qsTr("Privacy"); link: AppInfo.Privacy }
                Item { Layout.fillWidth: true }
            }
        }

        Item { Layout.fillHeight: true }
    }

    component SiteLinkButton: HintedControl {
        property string label
        property int link
        reason: AppInfo.siteLinksUnavailableReason
        Button {
            objectName: "link " + parent.label
            flat: true
            text: parent.label
            enabled: AppInfo.siteLinksAvailable
            Accessible.name: text
            Unavailable.reason: AppInfo.siteLinksUnavailableReason
            onClicked: AppInfo.openSiteLink(parent.link)
        }
    }
    component Separator: Label {
        text: "|"
        opacity: 0.6
        Accessible.ignored: true
    }

    Component {
        id: chevron
        IconGlyph {
            glyph: Icons.chevronRight
            color: Material.foreground
            opacity: 0.7
        }
    }
    Component {
        id: timeLeft
        TimeLeft {}
    }

    TimerDialog { id: timerDialog }

    ButtonGroup { id: levelingChoices }
    component LevelingChoice: MenuItem {
        required property int mode
        objectName: "leveling " + text
        text: drawer.levelingTexts[mode]
        checkable: true
        checked: PlayerProvider.levelingMode === mode
        ButtonGroup.group: levelingChoices
        Accessible.name: text
        onTriggered: PlayerProvider.setLevelingMode(mode)
    }
    PopupMenu {
        id: levelingMenu
        objectName: "volumeLevelingMenu"
        LevelingChoice { mode: 0 }
        LevelingChoice { mode: 1 }
        LevelingChoice { mode: 2 }
    }

    ScanEstimateDialog {
        id: refreshSummary
        objectName: "refreshSummary"
        title: qsTr("Refresh Metadata")
        confirmLabel: qsTr("Refresh")
        onAnswered: function (confirmed) {
            if (confirmed)
                LibraryProvider.startBuild(true, true)
        }
    }
}
