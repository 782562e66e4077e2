import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Lumetra

// The "Songs" section: the library's displayed songs as a list, or as a grid of cards under
// "Play all"; a spinner while the library is not ready.
Item {
    objectName: "songListView"

    BusyIndicator {
        anchors.centerIn: parent
        visible: !LibraryProvider.libraryLoaded
        running: visible
        Material.accent: AppTheme.accent
        Accessible.name: qsTr("Loading the library")
    }

    Loader {
        anchors.fill: parent
        active: LibraryProvider.libraryLoaded && ThemeProvider.isListView
        sourceComponent: SongListViewList {}
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: 5
        anchors.rightMargin: 5
        visible: LibraryProvider.libraryLoaded && !ThemeProvider.isListView
        spacing: 0

        Button {
            objectName: "playAllButton"
            Layout.leftMargin: 8
            Layout.topMargin: 6
            Layout.bottomMargin: 6
            highlighted: true
            enabled: LibraryProvider.hasDisplayedSongs
            icon.source: ""
            contentItem: Row {
                spacing: 6
                IconGlyph {
                    anchors.verticalCenter: parent.verticalCenter
                    glyph: Icons.playArrow
                    size: 20
                    color: "white"
                }
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Play all")
                    color: "white"
                }
            }
            Accessible.name: qsTr("Play all")
            onClicked: SongActions.playAll()
        }

        Loader {
            Layout.fillWidth: true
            Layout.fillHeight: true
            active: LibraryProvider.libraryLoaded && !ThemeProvider.isListView
            sourceComponent: SongListViewGrid {}
        }
    }
}
