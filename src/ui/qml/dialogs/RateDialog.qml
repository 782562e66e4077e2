import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Lumetra

// The rate prompt. "Rate" opens the store's rating link; it is off when this build has none.
ModalDialog {
    id: dialog
    objectName: "rateDialog"

    title: qsTr("Enjoying Lumetra?")

    contentItem: Label {
        text: qsTr("Please take a moment to rate the app.")
    }

    footer: RowLayout {
        spacing: 8
        Item { Layout.fillWidth: true }
        Button {
            objectName: "laterButton"
            text: qsTr("Later")
            flat: true
            Accessible.name: text
            onClicked: dialog.close()
        }
        HintedControl {
            reason: MenuProvider.ratingUnavailableReason
            Button {
                objectName: "rateButton"
                text: qsTr("Rate")
                flat: true
                enabled: MenuProvider.canRate
                Accessible.name: text
                Unavailable.reason: MenuProvider.ratingUnavailableReason
                onClicked: {
                    MenuProvider.rateApp()
                    dialog.close()
                }
            }
        }
        Item { implicitWidth: 8 }
    }
}
