import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Lumetra

// Every dialog of the app: centred over the whole window, holding the input until it closes, over
// the app's dim layer, on a raised surface that stands out from the dimmed page in both looks.
Dialog {
    parent: Overlay.overlay
    anchors.centerIn: Overlay.overlay
    modal: true
    Overlay.modal: DimLayer {}
    Material.background: AppTheme.active.raisedSurface
}
