import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Lumetra

// The "Songs" section: the library's displayed songs as a list, or as a grid of cards under
// "Play all"; a spinner while the library is not ready.
Item {
    objectName: "songListView"

    // Made only while the library loads: the section opens far more often than it waits.
    Loader {
        anchors.centerIn: parent
        active: !LibraryProvider.libraryLoaded
        sourceComponent: BusyIndicator {
            Material.accent: AppTheme.accent
            Accessible.name: qsTr("Loading the library")
        }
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

        PlayAllButton {}

        Loader {
            Layout.fillWidth: true
            Layout.fillHeight: true
            active: LibraryProvider.libraryLoaded && !ThemeProvider.isListView
            sourceComponent: SongListViewGrid {}
        }
    }
}
