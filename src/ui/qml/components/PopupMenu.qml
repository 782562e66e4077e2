import QtQuick
import QtQuick.Controls.Material
import Lumetra

// A pop-up menu on a surface that stands out from the page in both looks.
Menu {
    Material.background: AppTheme.active.raisedSurface
}
