pragma ComponentBehavior: Bound
import QtQuick
import Lumetra

// Artwork with its corners rounded, placeholder included.
ArtworkImage {
    id: rounded

    property real radius: 6

    layer.enabled: true
    layer.effect: ShaderEffect {
        readonly property size size: Qt.size(rounded.width, rounded.height)
        readonly property real radius: rounded.radius

        fragmentShader: "qrc:/shaders/roundedcorners.frag.qsb"
    }
}
