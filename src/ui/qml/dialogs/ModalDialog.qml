import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Lumetra

// Every dialog of the app: centred over the whole window, holding the input while it is open, over
// the app's dim layer, on a raised surface that stands out from the dimmed page in both looks.
Dialog {
    // Once it starts to close it lets the input through: a click right after Escape or "Close"
    // would otherwise be lost to a dialog that is only fading out.
    property bool closing: false

    parent: Overlay.overlay
    anchors.centerIn: Overlay.overlay
    modal: !closing
    onClosed: closing = false
    onAboutToHide: closing = true
    Overlay.modal: DimLayer {}
    Material.background: AppTheme.active.raisedSurface
}
