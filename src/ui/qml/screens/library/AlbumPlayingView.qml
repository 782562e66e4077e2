import QtQuick
import QtQuick.Layouts
import Lumetra

// The opened album: its header and its songs.
ColumnLayout {
    objectName: "albumPlayingView"
    spacing: 0

    AlbumSongsTitle {
        Layout.fillWidth: true
    }
    OpenedSongList {
        objectName: "albumSongList"
        Layout.fillWidth: true
        Layout.fillHeight: true
        model: ListModels.albumSongs
        Accessible.name: LibraryProvider.selectedAlbumName
        onPlayed: row => SongActions.playAlbumSong(row)
    }
}
