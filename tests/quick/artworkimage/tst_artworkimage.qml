import QtQuick
import QtTest
import Lumetra
import ArtworkFixtures

// ArtworkImage over real files, a loopback HTTPS server and the engine's disk cache.
TestCase {
    id: testCase
    name: "ArtworkImage"
    when: windowShown
    width: 200
    height: 200

    Component {
        id: artworkImage
        ArtworkImage { width: 64; height: 64 }
    }

    Component {
        id: marker
        Rectangle { objectName: "marker"; color: "red" }
    }

    function placeholderOf(view) {
        return findChild(view, "placeholder").item
    }
    function placeholderShown(view) {
        return findChild(view, "placeholder").visible
    }
    // On the window itself: a test case is not shown, so neither is anything made inside it.
    function shownArtworkImage(artwork) {
        return createTemporaryObject(artworkImage, testCase.parent, { artwork: artwork })
    }

    // Every row begins on the placeholder: local pictures load off the UI thread too.
    function test_artwork_data() {
        return [
            { tag: "empty", artwork: "", status: Image.Null },
            { tag: "missing file", artwork: Fixtures.missingPath(), status: Image.Error },
            { tag: "picture by path", artwork: Fixtures.savePicture("cover ü #1.png"), status: Image.Ready },
            { tag: "picture by file URI", artwork: Fixtures.fileUri(Fixtures.savePicture("cover ü #2.png")),
              status: Image.Ready },
            { tag: "file URI to a missing file", artwork: Fixtures.fileUri(Fixtures.missingPath()), status: Image.Error },
            // Resolved against the view's own folder, this would name the bundled logo.
            { tag: "relative path", artwork: "../../../assets/images/logo_lumetra.png", status: Image.Null },
            { tag: "data scheme", artwork: Fixtures.dataUri(), status: Image.Null },
            { tag: "https picture", artwork: Fixtures.servedUrl("served.png"), status: Image.Ready },
            { tag: "https 404", artwork: Fixtures.unservedUrl("unserved.png"), status: Image.Error },
        ]
    }

    function test_artwork(data) {
        const view = shownArtworkImage(data.artwork)
        verify(view.showingPlaceholder)
        verify(placeholderOf(view) !== null)
        verify(placeholderShown(view))

        tryCompare(view, "status", data.status)
        compare(view.showingPlaceholder, data.status !== Image.Ready)
        compare(placeholderShown(view), view.showingPlaceholder)
        if (view.showingPlaceholder)
            tryCompare(placeholderOf(view), "status", Image.Ready) // the logo is there
    }

    // A view that reuses the item for another picture shows the placeholder again while it loads.
    function test_placeholderReturnsForTheNextPicture() {
        const view = shownArtworkImage(Fixtures.savePicture("first.png"))
        tryCompare(view, "status", Image.Ready)
        verify(!placeholderShown(view))
        view.artwork = Fixtures.servedUrl("next.png")
        verify(placeholderShown(view))
        tryCompare(view, "status", Image.Ready)
        verify(!placeholderShown(view))
    }

    function test_secondLoadComesFromTheDiskCache() {
        const url = Fixtures.servedUrl("cached.png")
        const first = createTemporaryObject(artworkImage, testCase, { artwork: url })
        tryCompare(first, "status", Image.Ready)
        // Another decoding width passes the engine's in-memory pictures by, so this load asks for the address again.
        const second = createTemporaryObject(artworkImage, testCase, { artwork: url, requestedWidth: 32 })
        tryCompare(second, "status", Image.Ready)
        compare(Fixtures.requestCount(url), 1)
    }

    function test_customPlaceholder() {
        const view = createTemporaryObject(artworkImage, testCase, { placeholder: marker })
        compare(placeholderOf(view).objectName, "marker")
    }

    function test_albumArtworkFollowsItsColumn() {
        const column = createTemporaryQmlObject(
            "import QtQuick; import Lumetra; Column { width: 150; property alias cover: cover; AlbumArtwork { id: cover; height: 40 } }",
            testCase)
        column.cover.artwork = Fixtures.servedUrl("album.png")
        tryCompare(column.cover, "status", Image.Ready)
        compare(column.cover.width, 150)
        column.width = 90
        compare(column.cover.width, 90)
    }
}
