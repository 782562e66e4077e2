import QtQuick
import QtQuick.Layouts

// An album's cover across the whole width it is given; the logo stands in without one.
ArtworkImage {
    width: parent ? parent.width : 0
    Layout.fillWidth: true

    Accessible.name: qsTr("Album artwork")
}
