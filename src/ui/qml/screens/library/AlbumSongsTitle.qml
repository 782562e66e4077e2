import QtQuick
import QtQuick.Controls.Material
import Lumetra

// The opened album's header: its artwork at the larger size, the back button, its artists and name.
Item {
    id: title

    visible: LibraryProvider.selectedAlbumName.length > 0
    implicitHeight: visible ? 200 : 0
    clip: true

    component Caption: Label {
        color: "white"
        leftPadding: 14
        rightPadding: 14
        topPadding: 2
        bottomPadding: 2
        elide: Text.ElideRight
        background: Rectangle {
            radius: 20
            color: Qt.alpha(AppTheme.accent, 0.7)
        }
    }

    AlbumArtwork {
        objectName: "albumHeaderArtwork"
        anchors.fill: parent
        artwork: LibraryProvider.selectedAlbumHeaderArt
        placeholder: Component {
            CentredLogo {}
        }
    }
    IconButton {
        objectName: "albumBackButton"
        glyph: Icons.arrowBack
        iconColor: Qt.alpha(AppTheme.accent, 0.7)
        toolTip: qsTr("Back to albums")
        onClicked: LibraryProvider.stopShowingAlbumSongs()
    }
    Caption {
        objectName: "albumHeaderArtists"
        x: 10
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 50
        width: Math.min(implicitWidth, title.width - 20)
        visible: text.length > 0
        text: LibraryProvider.selectedAlbumArtistLine
        font.pixelSize: 16
    }
    Caption {
        objectName: "albumHeaderName"
        x: 10
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 5
        width: Math.min(implicitWidth, title.width - 20)
        text: LibraryProvider.selectedAlbumName
        font.pixelSize: 20
    }
}
