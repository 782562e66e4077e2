import QtQuick
import QtQuick.Controls.Material

// The library screen (songs, albums, artists, playlists and the playing bar).
Page {
    objectName: "libraryScreen"
}
