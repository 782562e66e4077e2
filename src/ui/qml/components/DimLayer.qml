import QtQuick
import Lumetra

// Darkens the window behind a modal dialog or drawer. The Material style's own layer is a light
// grey in its dark theme, which made the window flash white.
Rectangle {
    color: AppTheme.modalDim
    Behavior on opacity { NumberAnimation { duration: 150 } }
}
