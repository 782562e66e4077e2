import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Lumetra

// "Scan Summary": what a build of `folders` will cover and about how long it takes. Answers once
// per opening; a tap outside does not close it, Escape counts as "Cancel".
ModalDialog {
    id: dialog

    property var folders: []
    property string confirmLabel
    property ScanEstimateJob job: null
    property bool answeredThisTime: false

    signal answered(bool confirmed)

    function answer(confirmed) {
        if (answeredThisTime)
            return
        answeredThisTime = true
        if (job)
            confirmed = confirmed ? job.confirm() : job.cancel()
        answered(confirmed)
        close()
    }

    closePolicy: Popup.CloseOnEscape
    title: qsTr("Scan Summary")

    onAboutToShow: {
        answeredThisTime = false
        job = jobComponent.createObject(dialog, { library: LibraryProvider, folders: dialog.folders })
        job.start()
    }
    onClosed: {
        answer(false)
        if (job)
            job.destroy()
        job = null
    }

    component CountRow: RowLayout {
        id: countRow
        property string label
        property string value
        Layout.fillWidth: true
        Label {
            Layout.fillWidth: true
            text: countRow.label
        }
        Label {
            objectName: "count " + countRow.label
            text: countRow.value
            font.weight: Font.DemiBold
            Accessible.name: countRow.label + " " + countRow.value
        }
    }

    Component {
        id: jobComponent
        ScanEstimateJob {}
    }

    ColumnLayout {
        implicitWidth: 360
        width: parent ? parent.width : implicitWidth
        spacing: 12

        ProgressBar {
            Layout.fillWidth: true
            visible: dialog.job !== null && dialog.job.running
            indeterminate: true
        }
        Label {
            objectName: "scanningLine"
            Layout.fillWidth: true
            visible: text.length > 0
            horizontalAlignment: Text.AlignHCenter
            text: dialog.job ? dialog.job.scanningLine : ""
        }

        CountRow {
            label: qsTr("Folders")
            value: dialog.job ? dialog.job.folderCountValue : "..."
        }
        CountRow {
            label: qsTr("Files (all)")
            value: dialog.job ? dialog.job.totalFilesValue : "..."
        }
        CountRow {
            label: qsTr("Music files (supported)")
            value: dialog.job ? dialog.job.supportedFilesValue : "..."
        }

        Label {
            objectName: "estimateText"
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            color: AppTheme.accent
            text: dialog.job ? dialog.job.estimateText : ""
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "cancelButton"
            text: qsTr("Cancel")
            flat: true
            Accessible.name: text
            onClicked: dialog.answer(false)
        }
        Button {
            objectName: "confirmButton"
            text: dialog.confirmLabel
            highlighted: true
            Accessible.name: text
            onClicked: dialog.answer(true)
        }
    }
}
