import QtQuick
import Lumetra

// An artwork text shown as a picture: a local file, or a web address fetched through the engine's
// disk cache. The placeholder stands in while there is no picture: for a text that names none,
// while the picture loads and when it cannot be loaded.
Item {
    id: artworkImage

    property string artwork
    property Component placeholder: logo
    property int fillMode: Image.PreserveAspectCrop
    // The width the picture is decoded at: the item's own unless set.
    property real requestedWidth: width
    readonly property alias status: picture.status
    readonly property bool showingPlaceholder: picture.status !== Image.Ready

    Accessible.role: Accessible.Graphic
    Accessible.name: qsTr("Artwork")

    Image {
        id: picture
        anchors.fill: parent
        source: ArtworkSource.sourceFor(artworkImage.artwork)
        asynchronous: true
        fillMode: artworkImage.fillMode
        sourceSize.width: artworkImage.requestedWidth
    }

    // Kept once made, and hidden while the picture shows: a card the view reuses for another
    // song goes back to the placeholder while the next picture loads.
    Loader {
        objectName: "placeholder"

        property bool madeOnce: false

        anchors.fill: parent
        active: artworkImage.showingPlaceholder || madeOnce
        visible: artworkImage.showingPlaceholder
        sourceComponent: artworkImage.placeholder
        onLoaded: madeOnce = true
    }

    Component {
        id: logo

        Image {
            source: "qrc:/assets/images/logo_lumetra.png"
            fillMode: Image.PreserveAspectCrop
        }
    }
}
