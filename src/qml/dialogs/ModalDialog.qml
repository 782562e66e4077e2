import QtQuick
import QtQuick.Controls
import Lumetra

// Every dialog of the app: centred over the whole window, holding the input until it closes, over
// the app's dim layer.
Dialog {
    parent: Overlay.overlay
    anchors.centerIn: Overlay.overlay
    modal: true
    Overlay.modal: DimLayer {}
}
