import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Lumetra

// The search page over the whole window. It opens with the stored term; while the user types it
// suggests from 4 characters on, and Enter shows the results of any query. Playing a song, opening
// an artist, the back arrow and Escape close it.
Popup {
    id: page
    objectName: "searchPage"

    // After Enter in the page's field, until the query is edited again.
    property bool submitted: false

    parent: Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    // It covers the window, so nothing beneath can be reached anyway; a modal pop-up would make
    // every control of the found rows several times as costly to make.
    modal: false
    focus: true
    closePolicy: Popup.CloseOnEscape
    padding: 0
    Accessible.name: qsTr("Search")

    background: Rectangle {
        color: AppTheme.active.background
    }

    onOpened: {
        query.text = SearchProvider.openPage()
        query.forceActiveFocus()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ToolBar {
            Layout.fillWidth: true
            implicitHeight: 56
            Material.foreground: AppTheme.active.appBarText
            background: Rectangle {
                color: AppTheme.active.appBar
            }

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 4
                anchors.rightMargin: 4
                spacing: 8

                IconButton {
                    objectName: "backButton"
                    glyph: Icons.arrowBack
                    iconColor: AppTheme.active.appBarText
                    toolTip: qsTr("Back")
                    shortcutText: "Esc"
                    onClicked: page.close()
                }
                TextField {
                    id: query
                    objectName: "queryField"
                    Layout.fillWidth: true
                    color: AppTheme.active.appBarText
                    placeholderText: qsTr("Search")
                    placeholderTextColor: Qt.alpha(AppTheme.active.appBarText, 0.7)
                    font.pixelSize: 18
                    EnterKey.type: Qt.EnterKeySearch
                    Material.accent: AppTheme.active.appBarText
                    Accessible.name: qsTr("Search songs and artists")
                    onTextEdited: page.submitted = false
                    onTextChanged: {
                        if (!page.submitted)
                            SearchProvider.buildSuggestions(text)
                    }
                    onAccepted: {
                        page.submitted = true
                        SearchProvider.buildResults(text)
                    }
                }
                IconButton {
                    objectName: "clearButton"
                    glyph: Icons.close
                    iconColor: AppTheme.active.appBarText
                    toolTip: qsTr("Clear")
                    onClicked: {
                        page.submitted = false
                        query.clear()
                        query.forceActiveFocus()
                    }
                }
            }
        }

        Loader {
            id: body
            objectName: "searchBody"
            Layout.fillWidth: true
            Layout.fillHeight: true
            sourceComponent: !SearchProvider.showsResults ? null
                           : SearchProvider.noResults ? noResults
                           : ThemeProvider.isListView ? resultsList
                           : resultsCards
        }
        Component {
            id: noResults
            NoResults {}
        }
        Component {
            id: resultsList
            SearchResultsList {}
        }
        Component {
            id: resultsCards
            SearchResultsCards {}
        }
        // A found song played or a found artist opened ends the page.
        Connections {
            target: body.item
            ignoreUnknownSignals: true
            function onActed() { page.close() }
        }
    }
}
