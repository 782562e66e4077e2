import QtQuick
import Lumetra

// One icon of the icon font, drawn as text in the given colour. Its box is the icon's size: the
// font's own line height would push the icon off the line of the text beside it.
Text {
    property string glyph
    property int size: 24

    width: size
    height: size
    text: glyph
    font.family: Icons.fontFamily
    font.pixelSize: size
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    Accessible.ignored: true
}
