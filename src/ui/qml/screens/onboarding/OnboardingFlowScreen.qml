import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Lumetra

// The first-run flow: add a music folder and build the library, then sync artwork or skip it.
Page {
    id: screen
    objectName: "onboardingScreen"

    property bool refreshed: false
    readonly property string untilLibraryBuilt: qsTr("Unavailable until a music folder is added and scanned")

    Material.theme: Material.Dark
    background: Rectangle { color: "black" }

    // The stored progress is read once the first frame is on screen.
    Connections {
        target: screen.Window.window
        enabled: !screen.refreshed
        function onFrameSwapped() {
            screen.refreshed = true
            OnboardingCoordinator.refreshFromState()
        }
    }

    ColumnLayout {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.margins: 24
        width: Math.min(560, parent.width - 48)
        spacing: 12

        RowLayout {
            spacing: 12
            Image {
                source: "qrc:/assets/images/logo_lumetra.png"
                sourceSize.width: 96
                sourceSize.height: 96
                Layout.preferredWidth: 48
                Layout.preferredHeight: 48
                fillMode: Image.PreserveAspectFit
                Accessible.ignored: true
            }
            Label {
                Layout.fillWidth: true
                text: qsTr("Welcome to %1").arg(Constants.appName)
                font.pixelSize: 30
                font.weight: Font.Bold
                wrapMode: Text.WordWrap
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
        }

        Label {
            Layout.fillWidth: true
            text: qsTr("Let's get your music library set up.")
            wrapMode: Text.WordWrap
            opacity: 0.85
        }

        ScrollView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth

            ColumnLayout {
                width: parent.width
                spacing: 12

                StepCard {
                    objectName: "libraryStep"
                    Layout.fillWidth: true
                    title: qsTr("1) Add Music Folder (Required)")
                    text: qsTr("Select a folder containing your music files. We'll scan it and build your library.")
                    status: OnboardingCoordinator.libraryScanStatus
                    // The lint of Qt 6.4 knows no qlonglong, the type of songCount.
                    // qmllint disable type
                    detail: status === OnboardingCoordinator.OnboardingStepStatus.success
                            ? (LibraryProvider.songCount === 1 ? qsTr("Done: 1 song")
                                                               : qsTr("Done: %1 songs").arg(LibraryProvider.songCount))
                            : ""
                    // qmllint enable type
                    buttonLabel: qsTr("Choose Folder")
                    onButtonClicked: OnboardingCoordinator.chooseFolder()
                }
                StepCard {
                    objectName: "artworkStep"
                    Layout.fillWidth: true
                    title: qsTr("2) Sync Artwork (Optional)")
                    text: qsTr("Fetch album and artist artwork. You can skip and do this later from Settings.")
                    status: OnboardingCoordinator.artworkSyncStatus
                    buttonLabel: qsTr("Sync Artwork")
                    buttonEnabled: OnboardingCoordinator.libraryScanStatus === OnboardingCoordinator.OnboardingStepStatus.success
                    secondLabel: qsTr("Skip")
                    secondEnabled: OnboardingCoordinator.canSyncArtwork
                    unavailableReason: screen.untilLibraryBuilt
                    onButtonClicked: OnboardingCoordinator.startArtworkSync()
                    onSecondClicked: OnboardingCoordinator.skipArtwork()
                }
                Label {
                    objectName: "errorLine"
                    Layout.fillWidth: true
                    visible: OnboardingCoordinator.lastError.length > 0
                    text: qsTr("Error: %1").arg(OnboardingCoordinator.lastError)
                    color: "#EF5350"
                    wrapMode: Text.WordWrap
                }
            }
        }

        Button {
            objectName: "continueButton"
            Layout.fillWidth: true
            highlighted: true
            enabled: OnboardingCoordinator.canSyncArtwork
            text: qsTr("Continue to App")
            Accessible.name: text
            Unavailable.reason: screen.untilLibraryBuilt
            onClicked: {
                OnboardingCoordinator.finish()
                if (Routes.location === "/onboarding")
                    Routes.go("/")
            }
        }
    }
}
