import QtQuick
import QtQuick.Controls.Material
import Lumetra

// The icon of the player's play mode.
IconGlyph {
    // By play mode, in the order of the modes: normal, shuffle, repeat one, repeat all.
    readonly property var glyphs: [Icons.album, Icons.shuffle, Icons.repeatOne, Icons.repeat]

    glyph: glyphs[PlayerProvider.playMode]
    size: 20
    color: Material.foreground
}
