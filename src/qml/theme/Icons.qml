pragma Singleton
import QtQuick

// Code points of the Material Icons font that the views use, by the icon's name.
QtObject {
    readonly property string fontFamily: "Material Icons"

    readonly property string alarm: "\ue855"
    readonly property string album: "\ue019"
    readonly property string arrowBack: "\ue5c4"
    readonly property string audiotrack: "\ue3a1"
    readonly property string autorenew: "\ue863"
    readonly property string cancel: "\ue5c9"
    readonly property string checkCircle: "\ue86c"
    readonly property string chevronRight: "\ue5cc"
    readonly property string darkMode: "\ue51c"
    readonly property string error: "\ue000"
    readonly property string favorite: "\ue87d"
    readonly property string favoriteBorder: "\ue87e"
    readonly property string folder: "\ue2c7"
    readonly property string highlightOff: "\ue888"
    readonly property string libraryMusic: "\ue030"
    readonly property string list: "\ue896"
    readonly property string musicNote: "\ue405"
    readonly property string pauseCircleFilled: "\ue035"
    readonly property string playArrow: "\ue037"
    readonly property string playCircleFilled: "\ue038"
    readonly property string playlistAdd: "\ue03b"
    readonly property string queue: "\ue03c"
    readonly property string radioButtonUnchecked: "\ue836"
    readonly property string repeat: "\ue040"
    readonly property string repeatOne: "\ue041"
    readonly property string settings: "\ue8b8"
    readonly property string shuffle: "\ue043"
    readonly property string skipNext: "\ue044"
    readonly property string skipPrevious: "\ue045"
    readonly property string sync: "\ue627"
}
