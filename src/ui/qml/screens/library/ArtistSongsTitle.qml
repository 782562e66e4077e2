import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Lumetra

// The opened artist's header: the back button and the artist's name.
RowLayout {
    visible: LibraryProvider.selectedArtistName.length > 0
    spacing: 4

    IconButton {
        objectName: "artistBackButton"
        glyph: Icons.arrowBack
        iconColor: AppTheme.accent
        toolTip: qsTr("Back to artists")
        onClicked: LibraryProvider.stopShowingArtistSongs()
    }
    Label {
        objectName: "artistHeaderName"
        Layout.fillWidth: true
        text: LibraryProvider.selectedArtistName
        font.pixelSize: 18
        elide: Text.ElideRight
    }
}
