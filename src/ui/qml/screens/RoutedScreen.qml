import QtQuick
import Lumetra

// The screen of the route in force, made anew when the route leads to another screen.
Loader {
    sourceComponent: Routes.screen === Routes.Screen.onboarding ? onboardingScreen : libraryScreen

    Component {
        id: libraryScreen
        LibraryScreen {}
    }
    Component {
        id: onboardingScreen
        OnboardingFlowScreen {}
    }
}
