import QtQuick
import QtQuick.Controls.Material
import QtQuick.Templates as T
import QtQuick.Layouts
import Lumetra

// The main screen: app bar, section header, the selected section, the playing bar and the
// settings drawer.
Page {
    id: screen
    objectName: "libraryScreen"

    // The drawer and the dialogs are made when first opened, so that start-up does not wait for them.
    function open(loader: Loader) {
        loader.active = true
        const popup = loader.item as T.Popup
        popup.open()
    }
    function openLibraryDialog() { open(libraryDialog) }
    // Each request for the dialog opens it once.
    function takeLibraryDialogRequest() {
        if (LibraryProvider.takeLibraryDialogRequest())
            openLibraryDialog()
    }

    background: Rectangle {
        color: AppTheme.active.background
        Behavior on color { ColorAnimation { duration: AppTheme.themeChangeDuration } }
    }

    header: AppBarLibrary {
        onFrequencyClicked: screen.open(frequencies)
        onSettingsClicked: screen.open(drawer)
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        HeaderMenu {
            Layout.fillWidth: true
            Layout.preferredHeight: 48
        }

        Rectangle {
            objectName: "sectionDivider"
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: AppTheme.active.sectionDivider
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Loader {
                objectName: "sectionContent"
                anchors.fill: parent
                active: LibraryProvider.hasSongs
                sourceComponent: {
                    switch (MenuProvider.section) {
                    case MenuProvider.Section.playingQueue: return playingQueueView
                    case MenuProvider.Section.artists: return artistsView
                    case MenuProvider.Section.albums: return albumsView
                    case MenuProvider.Section.songs: return songsView
                    case MenuProvider.Section.playlists: return playlistsView
                    }
                    return null
                }
            }

            // A big library takes a moment to load: not a reason to ask for music.
            BusyIndicator {
                objectName: "libraryLoading"
                anchors.centerIn: parent
                running: !LibraryProvider.libraryLoaded && !LibraryProvider.hasSongs
                visible: running
                Accessible.name: qsTr("Loading your library")
            }

            Button {
                objectName: "addMusicButton"
                anchors.centerIn: parent
                visible: LibraryProvider.libraryLoaded && !LibraryProvider.hasSongs
                highlighted: true
                padding: 16
                contentItem: Row {
                    spacing: 8
                    IconGlyph {
                        glyph: Icons.libraryMusic
                        color: "white"
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    Label {
                        text: qsTr("Add music to your library")
                        color: "white"
                        font.pixelSize: 16
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
                Accessible.name: qsTr("Add music to your library")
                onClicked: screen.openLibraryDialog()
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.preferredHeight: 12
        }
    }

    footer: Rectangle {
        objectName: "bottomBar"
        implicitHeight: 63
        color: AppTheme.active.bottomBar
        Behavior on color { ColorAnimation { duration: AppTheme.themeChangeDuration } }

        Rectangle {
            width: parent.width
            height: 1
            color: AppTheme.active.primary
        }
        PlayingBar {
            anchors.fill: parent
            anchors.topMargin: 1
            onFrequencyClicked: screen.open(frequencies)
        }
    }

    Loader {
        id: drawer
        active: false
        sourceComponent: SettingsDrawer {}
    }
    Connections {
        target: drawer.item
        function onLibraryRequested() { screen.openLibraryDialog() }
    }
    Loader {
        id: libraryDialog
        active: false
        sourceComponent: EditLibraryDialog {}
    }
    Loader {
        id: rateDialog
        active: false
        sourceComponent: RateDialog {}
    }

    Loader {
        id: frequencies
        active: false
        sourceComponent: FrequenciesDialog {}
    }

    // Once the first frame is drawn: the library's request pending since before the screen, then
    // the rate prompt, which is due from launch only and so opens above the library's dialog.
    Connections {
        id: firstFrame
        target: screen.Window.window
        function onFrameSwapped() {
            firstFrame.enabled = false
            screen.takeLibraryDialogRequest()
            if (MenuProvider.takeRatePrompt())
                screen.open(rateDialog)
        }
    }
    Connections {
        target: LibraryProvider
        enabled: !firstFrame.enabled
        function onLibraryDialogRequested() { screen.takeLibraryDialogRequest() }
    }

    Component {
        id: playingQueueView
        PlayingQueueListView {}
    }
    Component {
        id: artistsView
        ArtistListView {}
    }
    Component {
        id: albumsView
        AlbumListView {}
    }
    Component {
        id: songsView
        SongListView {}
    }
    Component {
        id: playlistsView
        PlaylistListView {}
    }
}
