import QtQuick
import QtQuick.Controls.Material
import QtQuick.Templates as T
import QtQuick.Layouts
import Lumetra

// The main screen: app bar, section header, the selected section, the playing bar and the
// settings drawer. Its place for each section view and for the playing bar stays empty while that
// view is not part of the build.
Page {
    id: screen
    objectName: "libraryScreen"

    // Set when what the checks read changes: they run once the next frame is drawn.
    property bool checksPending: true

    function runAfterFrameChecks() {
        if (LibraryProvider.takeLibraryDialogRequest())
            openLibraryDialog()
        if (MenuProvider.takeRatePrompt())
            open(rateDialog)
    }

    // The drawer and the dialogs are made when first opened, so that start-up does not wait for them.
    function open(loader: Loader) {
        loader.active = true
        const popup = loader.item as T.Popup
        popup.open()
    }
    function openLibraryDialog() { open(libraryDialog) }

    function openFrequencies() {
        if (String(frequencies.source).length > 0)
            open(frequencies)
    }

    background: Rectangle {
        color: AppTheme.active.background
        Behavior on color { ColorAnimation { duration: AppTheme.themeChangeDuration } }
    }

    header: AppBarLibrary {
        onFrequencyClicked: screen.openFrequencies()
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
                source: MenuProvider.sectionView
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
        Loader {
            id: playingBar
            objectName: "playingBar"
            anchors.fill: parent
            anchors.topMargin: 1
            source: ViewFiles.find("screens/library/PlayingBar.qml")
        }
    }

    Loader {
        id: drawer
        active: false
        sourceComponent: SettingsDrawer {}
    }
    Connections {
        target: playingBar.item
        ignoreUnknownSignals: true
        function onFrequencyClicked() { screen.openFrequencies() }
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
        source: ViewFiles.find("dialogs/FrequenciesDialog.qml")
    }

    // The rate prompt is due from launch only, so after the first frame only the library's
    // request for its dialog brings the checks back.
    Connections {
        target: LibraryProvider
        function onShowLibraryDialogChanged() { screen.checksPending = true }
    }
    Connections {
        target: screen.Window.window
        function onFrameSwapped() {
            if (!screen.checksPending)
                return
            screen.checksPending = false
            screen.runAfterFrameChecks()
        }
    }
}
