import QtQuick
import QtQuick.Controls.Material

// Under a list of the library: why it is empty, that its end is reached, or an 8-unit strip.
Item {
    id: footer

    property bool atEnd
    property bool hasEntries

    readonly property string text: !hasEntries ? qsTr("No music has been found")
                                               : atEnd ? qsTr("End Of List") : ""

    objectName: "endOfListFooter"
    implicitHeight: text.length > 0 ? label.implicitHeight + 8 : 8

    Label {
        id: label
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 8
        visible: footer.text.length > 0
        text: footer.text
        font.pixelSize: 18
    }
}
