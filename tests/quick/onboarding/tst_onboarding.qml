import QtQuick
import QtQuick.Controls
import QtTest
import Lumetra
import LumetraTest

// The first run as a user goes through it, on a real build of a folder of real files.
Item {
    width: 1280
    height: 820

    RoutedScreen {
        id: screen
        anchors.fill: parent
    }

TestCase {
    name: "Onboarding"
    when: windowShown

    function child(name) {
        const found = findChild(screen.item, name)
        verify(found, name)
        return found
    }
    function button(card, name) { return findChild(child(card), name) }
    // What a screen reader hears besides their names: why they are off, or nothing.
    function descriptions() {
        return [button("artworkStep", "mainButton"), button("artworkStep", "secondButton"), child("continueButton")]
            .map(control => control.Accessible.description)
    }

    function test_firstRun() {
        compare(screen.item.objectName, "onboardingScreen")
        const pending = OnboardingCoordinator.OnboardingStepStatus.pending
        tryCompare(OnboardingCoordinator, "libraryScanStatus", pending)
        compare(OnboardingCoordinator.artworkSyncStatus, pending)
        verify(!button("artworkStep", "mainButton").enabled)
        verify(!button("artworkStep", "secondButton").enabled)
        verify(!child("continueButton").enabled)
        const reason = "Unavailable until a music folder is added and scanned"
        compare(descriptions(), [reason, reason, reason])
        compare(button("libraryStep", "mainButton").Accessible.description, "")

        // Each status icon sits on the line of its card's title.
        const icon = findChild(child("libraryStep"), "statusIcon")
        const iconCentre = icon.mapToItem(screen.item, 0, icon.height / 2).y
        const card = child("libraryStep")
        verify(iconCentre < card.mapToItem(screen.item, 0, 0).y + 16 + 40, "status icon below its title")

        // The picker is cancelled: nothing is built.
        mouseClick(button("libraryStep", "mainButton"))
        wait(200)
        compare(OnboardingCoordinator.libraryScanStatus, pending)
        compare(LibraryProvider.folderPaths.length, 0)
        verify(!findChild(child("libraryStep"), "statusDetail").visible)

        verify(Probe.makeMusicFolder("music", 2) !== "")
        mouseClick(button("libraryStep", "mainButton"))
        tryCompare(OnboardingCoordinator, "libraryScanStatus", OnboardingCoordinator.OnboardingStepStatus.success, 30000)
        compare(LibraryProvider.songCount, 2)
        compare(findChild(child("libraryStep"), "statusDetail").text, "Done: 2 songs")
        verify(button("artworkStep", "mainButton").enabled)
        verify(button("artworkStep", "secondButton").enabled)
        verify(child("continueButton").enabled)
        compare(descriptions(), ["", "", ""])

        mouseClick(button("artworkStep", "secondButton"))
        compare(OnboardingCoordinator.artworkSyncStatus, OnboardingCoordinator.OnboardingStepStatus.skipped)

        mouseClick(child("continueButton"))
        compare(Routes.location, "/")
        tryCompare(screen.item, "objectName", "libraryScreen")

        // The next start goes straight to the library screen.
        compare(Probe.routeAfterRestart(), "/")
    }
}
}
