// Browsing 100 000 songs (about 8 000 albums and 9 000 artists) on the real library screen, in a
// real window (run under a display: xvfb-run -a), with the holders of a run on a scripted player
// page. Every figure stands beside the same figure for a bare ListView or GridView of plain text
// rows over the same model in the same window: the toolkit's floor.
//
// - Switching to Songs, Albums and Artists: from the selection to the first frame swapped after
//   the section's view has its first row.
// - "Song title - descending" (and back): from the sort to the first frame after the first row
//   shows the new first song.
// - A 4-letter search: from the fourth letter in the page's field to the first frame after the
//   results show their first row.
// - Flicking the songs through 10 000 rows at a steady speed, with artwork on the cards: the
//   intervals between frames.

#include "core/Preferences.h"
#include "support/BenchFigures.h"
#include "support/FrameClock.h"
#include "support/QuickBenchLibrary.h"
#include "support/SyntheticLibrary.h"
#include "support/TestEnvironment.h"

#include <QColor>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPropertyAnimation>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickView>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

using EventLoop::runFor;
using EventLoop::runUntil;

namespace {
constexpr int kRounds = 9;
constexpr int kGiveUpMs = 20'000;
// Together with kFlickMs this sets the speed: 10 000 list rows of 56 pixels in 10 s are 56 000
// pixels a second.
constexpr int kFlickRows = 10'000;
constexpr int kFlickMs = 10'000;
constexpr int kArtworkFiles = 2'000;
// Bounds the longest single frame of a flick, in addition to the ratio to the floor.
constexpr double kFrameLimitMs = 50;
// Search is judged by this fixed limit; its floor is printed for comparison and does not decide
// the verdict.
constexpr double kSearchLimitMs = 50;

// The library screen, and over it, while `floorShown`, the floor view over `floorModel`.
const QByteArray kHarness = R"(
import QtQuick
import Lumetra

Item {
    id: root
    width: 1280
    height: 820

    property bool floorShown: false
    property bool floorGrid: false
    property var floorModel: null
    property string floorRole: "trackName"

    Loader {
        anchors.fill: parent
        visible: !root.floorShown
        sourceComponent: LibraryScreen {}
    }
    Loader {
        anchors.fill: parent
        active: root.floorShown
        sourceComponent: root.floorGrid ? grid : list
    }
    Component {
        id: list
        ListView {
            objectName: "floorView"
            model: root.floorModel
            delegate: Text {
                required property var model
                readonly property string trackName: model.trackName ?? ""
                width: ListView.view.width
                height: 56
                text: model[root.floorRole] ?? ""
            }
        }
    }
    Component {
        id: grid
        GridView {
            objectName: "floorView"
            model: root.floorModel
            cellWidth: width / Math.ceil(width / 310)
            cellHeight: cellWidth / 0.77
            delegate: Text {
                required property var model
                readonly property string trackName: model.trackName ?? ""
                width: GridView.view.cellWidth
                height: GridView.view.cellHeight
                text: model[root.floorRole] ?? ""
            }
        }
    }

    function selectSection(name) { MenuProvider.setSelectedItem(name) }
    function setListView(on) { ThemeProvider.setListView(on) }
    function sortSongs(value) { LibraryProvider.sortSongs(value) }
    function suggest(query) { SearchProvider.buildSuggestions(query) }
    function showFloor(model, role, grid) {
        floorGrid = grid
        floorRole = role
        floorModel = model === "displayedSongs" ? ListModels.displayedSongs
                   : model === "albums" ? ListModels.albums
                   : model === "artists" ? ListModels.artists
                   : ListModels.searchSongs
        floorShown = true
    }
}
)";

// [[noreturn]] lets callers go on to use a pointer after its null check without an else branch.
[[noreturn]] void giveUp(const char *what)
{
    std::fprintf(stderr, "%s\n", what);
    std::exit(1);
}

// Takes nanoseconds, as the divisor shows: 16 600 000 apart is 16.6 ms.
double msBetween(qint64 from, qint64 to)
{
    return double(to - from) / 1e6;
}

// The run's one window and the ways into it.
class Screen
{
public:
    // m_frames is built from m_view, so m_view has to stay declared first. The engine must already
    // know the types that the harness names, because create() builds the library screen right
    // here.
    explicit Screen(QQmlEngine &engine) : m_view(&engine, nullptr), m_harness(&engine), m_frames(m_view)
    {
        m_harness.setData(kHarness, QUrl());
        QObject *root = m_harness.create();
        if (!root)
            giveUp(qPrintable(m_harness.errorString()));
        // The root item follows the window's size, so the 1280 × 820 set below is also the size
        // the views are laid out in.
        m_view.setResizeMode(QQuickView::SizeRootObjectToView);
        m_view.setContent(QUrl(), &m_harness, root);
        m_view.resize(1280, 820);
        m_view.show();
    }

    QObject &root() { return *m_view.rootObject(); }
    FrameClock &frames() { return m_frames; }
    // An invalid QVariant means "no argument"; a false still counts as one, so call("setListView",
    // false) passes it on. Functions with more arguments, such as showFloor, are invoked directly.
    void call(const char *function, const QVariant &argument = {})
    {
        if (argument.isValid())
            QMetaObject::invokeMethod(&root(), function, Q_ARG(QVariant, argument));
        else
            QMetaObject::invokeMethod(&root(), function);
    }
    // The shown item named `name`: views of a section left may linger unseen until deleted.
    QQuickItem *find(const QString &name)
    {
        // isVisible() is also false when a parent is hidden. While the floor is shown the
        // library's Loader is hidden, so its views are not found then.
        for (QQuickItem *item : root().findChildren<QQuickItem *>(name))
            if (item->isVisible())
                return item;
        return nullptr;
    }

    // The first row of the view named `name` once shown, or none.
    QQuickItem *firstRow(const QString &name)
    {
        QQuickItem *view = find(name);
        if (!view || !view->isVisible() || view->property("count").toInt() == 0)
            return nullptr;
        QQuickItem *row = nullptr;
        // The views are reached by object name and property, so the same code serves the library's
        // views and the floor's. itemAtIndex answers null while the row has no delegate, for
        // example when the view is scrolled far away from it.
        QMetaObject::invokeMethod(view, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, row), Q_ARG(int, 0));
        return row && row->isVisible() ? row : nullptr;
    }

    // Runs `act` and answers the milliseconds to the first frame swapped after `shown` holds.
    double timeToFrame(const QString &what, const std::function<void()> &act, const std::function<bool()> &shown)
    {
        // The clock starts before `act`, so the work done inside the call counts too. If `shown`
        // already holds when `act` returns, the answer is the time to the next frame.
        const qint64 start = m_frames.now();
        act();
        if (!runUntil(shown, kGiveUpMs))
            giveUp(qPrintable(what + QStringLiteral(": the view never showed what it was asked to")));
        // A frame swapped before this moment may lack the rows, so frames are looked for from here
        // on. With the start at 0, rows ready at 30 ms and a swap at 41 ms, the answer is 41.
        const qint64 ready = m_frames.now();
        std::vector<qint64> swaps;
        // The predicate stores what it finds, so `swaps` holds the result of the last look. If no
        // frame arrives in time, the moment of readiness stands in for it below.
        runUntil([&] { return !(swaps = m_frames.swapsSince(ready)).empty(); }, kGiveUpMs);
        const double ms = msBetween(start, swaps.empty() ? ready : swaps.front());
        runFor(200); // the window settles outside the timings
        return ms;
    }

    // Moves the view's contentY steadily to `to` in `ms`, and answers the intervals between frames.
    std::vector<double> flick(QQuickItem &view, qreal to, int ms)
    {
        // No easing curve is set and the default is linear, which gives the steady speed. The
        // animation is a local, so the function has to wait for it to stop before returning.
        QPropertyAnimation animation(&view, "contentY");
        animation.setStartValue(view.property("contentY"));
        animation.setEndValue(to);
        animation.setDuration(ms);
        const qint64 start = m_frames.now();
        animation.start();
        runUntil([&] { return animation.state() == QAbstractAnimation::Stopped; }, ms + kGiveUpMs);
        return m_frames.intervalsMs(start, m_frames.now());
    }

private:
    QQuickView m_view;
    QQmlComponent m_harness;
    FrameClock m_frames;
};

// Medians in milliseconds of the same action on the library's view and on the plain one.
struct Pair
{
    double real, floor;
};

// 30 ms against a floor of 20 ms prints 1.50× and, with a limit of 2, "yes". The floor must not be
// 0.
void printRow(const QString &what, const Pair &figure, double limitRatio)
{
    const double ratio = figure.real / figure.floor;
    std::printf("| %s | %.1f | %.1f | %.2f× | %s |\n", qPrintable(what), figure.real, figure.floor, ratio,
                ratio <= limitRatio ? "yes" : "NO");
    // Shows each row as soon as it is measured, even when the output goes to a pipe.
    std::fflush(stdout);
}

// `name` goes to selectSection, the view names are QML object names, and `model` and `role` go to
// showFloor. showFloor takes a model name it does not know for the search results, so a new
// section needs a branch there as well.
struct Section
{
    const char *name;
    const char *listView, *gridView;
    const char *model, *role;
};

const Section kSections[] = {
    {"Songs", "songList", "songGrid", "displayedSongs", "trackName"},
    {"Albums", "albumList", "albumGrid", "albums", "albumName"},
    {"Artists", "artistList", "artistGrid", "artists", "name"},
};

// Each round times the library's view and then the floor's, so a change in the machine's load
// during the run touches both series.
void switching(Screen &screen)
{
    std::printf("\n| Switching to (first frame with rows) | median ms | floor ms | ratio | within 2× |\n|---|---|---|---|---|\n");
    for (const bool list : {true, false}) {
        screen.call("setListView", list);
        for (const Section &section : kSections) {
            const QString viewName = QString::fromLatin1(list ? section.listView : section.gridView);
            std::vector<double> real, floor;
            for (int round = 0; round < kRounds; ++round) {
                // Leaving for another section first makes the next selection a real switch;
                // staying on the section would let its first row be found at once.
                screen.call("selectSection", QStringLiteral("Playlists"));
                runFor(300);
                real.push_back(screen.timeToFrame(viewName, [&] { screen.call("selectSection", QString::fromLatin1(section.name)); },
                                                  [&] { return screen.firstRow(viewName) != nullptr; }));
                screen.root().setProperty("floorShown", false);
                runFor(300);
                // `floorShown` also drives the Loader's `active`, so each round times the creation
                // of a new view, and turning it off below destroys that view again.
                floor.push_back(screen.timeToFrame(
                    QStringLiteral("floor of ") + viewName, [&] {
                        QMetaObject::invokeMethod(&screen.root(), "showFloor", Q_ARG(QVariant, section.model),
                                                  Q_ARG(QVariant, section.role), Q_ARG(QVariant, !list));
                    },
                    [&] { return screen.firstRow(QStringLiteral("floorView")) != nullptr; }));
                screen.root().setProperty("floorShown", false);
            }
            printRow(QStringLiteral("%1, %2").arg(QString::fromLatin1(section.name), list ? "list" : "cards"),
                     {BenchFigures::median(real), BenchFigures::median(floor)}, 2);
        }
    }
}

QString firstTitle(const LibraryProvider &library)
{
    // An empty library gives an empty title, as there is no front element to read.
    return library.filteredSongList().empty() ? QString() : library.filteredSongList().front()->trackName;
}

// The library's view and the floor's show the same model, so one sort call changes both, and both
// delegates carry a `trackName` that can be compared.
void sorting(Screen &screen, const LibraryProvider &library)
{
    std::printf("\n| Sort by song title (first row shows the new first song) | median ms | floor ms | ratio | within 2× |\n"
                "|---|---|---|---|---|\n");
    screen.call("selectSection", QStringLiteral("Songs"));
    for (const bool list : {true, false}) {
        screen.call("setListView", list);
        const QString viewName = QString::fromLatin1(list ? "songList" : "songGrid");
        for (const char *order : {"title-descending", "title-ascending"}) {
            std::vector<double> real, floor;
            for (int round = 0; round < kRounds; ++round) {
                for (const bool onFloor : {false, true}) {
                    const QString name = onFloor ? QStringLiteral("floorView") : viewName;
                    // The floor is opened before the timing starts, so its creation is not part of
                    // the sort's figure.
                    if (onFloor)
                        QMetaObject::invokeMethod(&screen.root(), "showFloor", Q_ARG(QVariant, "displayedSongs"),
                                                  Q_ARG(QVariant, "trackName"), Q_ARG(QVariant, !list));
                    // Sorting by duration in between gives the title sort something to change.
                    // Without it, every round after the first would find the list already in the
                    // order asked for.
                    screen.call("sortSongs", QStringLiteral("duration-ascending"));
                    runUntil([&] { return screen.firstRow(name) != nullptr; }, kGiveUpMs);
                    runFor(300);
                    QString expected;
                    const double ms = screen.timeToFrame(
                        name + QLatin1Char(' ') + QString::fromLatin1(order), [&] {
                            screen.call("sortSongs", QString::fromLatin1(order));
                            // Read straight after the sort and before the first look at the row,
                            // so the row is compared with the title that leads the new order.
                            expected = firstTitle(library);
                        },
                        [&] {
                            const QQuickItem *row = screen.firstRow(name);
                            // A row alone is not enough here, since the old order had one too; it
                            // must carry the new first title.
                            return row && row->property("trackName").toString() == expected;
                        });
                    (onFloor ? floor : real).push_back(ms);
                    screen.root().setProperty("floorShown", false);
                }
            }
            printRow(QStringLiteral("%1, %2").arg(QString::fromLatin1(order), list ? "list" : "cards"),
                     {BenchFigures::median(real), BenchFigures::median(floor)}, 2);
        }
    }
}

// Opens the page once for each layout, times the fourth letter there, closes the page, and then
// times the same query over the plain view.
void searching(Screen &screen)
{
    std::printf("\n| 4-letter search \"love\" after \"lov\" (results show) | median ms | floor ms | limit ms | within |\n"
                "|---|---|---|---|---|\n");
    for (const bool list : {true, false}) {
        screen.call("setListView", list);
        QQuickItem *field = screen.find(QStringLiteral("searchField"));
        QQuickItem *box = screen.find(QStringLiteral("searchBox"));
        if (!field || !box)
            giveUp("no search box");
        // The box's field gets its text before the page opens; the rounds then type into the
        // page's own field, which is a different item.
        field->setProperty("text", QStringLiteral("lov"));
        QMetaObject::invokeMethod(box, "openSearch");
        QQuickItem *query = nullptr;
        // The page may take some frames to appear, so the field is looked up until it is there,
        // and the lambda keeps it in `query`.
        runUntil([&] { return (query = screen.find(QStringLiteral("queryField"))) != nullptr; }, kGiveUpMs);
        if (!query)
            giveUp("the search page did not open");
        // The two layouts show results in different views: one list, or a strip of song cards.
        const auto resultsShown = [&] {
            if (list)
                return screen.firstRow(QStringLiteral("searchList")) != nullptr;
            return screen.firstRow(QStringLiteral("songStrip")) != nullptr;
        };
        std::vector<double> real, floor;
        for (int round = 0; round < kRounds; ++round) {
            // Going back to three letters and letting that settle keeps the work for "lov" out of
            // the time for "love".
            query->setProperty("text", QStringLiteral("lov"));
            runFor(300);
            real.push_back(screen.timeToFrame(QStringLiteral("search"), [&] { query->setProperty("text", QStringLiteral("love")); }, resultsShown));
        }
        QObject *page = screen.root().findChild<QObject *>(QStringLiteral("searchPage"));
        // The page is closed, and given half a second to go, before the floor's rounds, so it does
        // not draw along with the plain view.
        QMetaObject::invokeMethod(page, "close");
        runFor(500);
        QMetaObject::invokeMethod(&screen.root(), "showFloor", Q_ARG(QVariant, "searchSongs"), Q_ARG(QVariant, "trackName"),
                                  Q_ARG(QVariant, !list));
        for (int round = 0; round < kRounds; ++round) {
            // Calls the search directly, without the page's field, so the floor's figure holds the
            // search itself and the plain rows.
            screen.call("suggest", QStringLiteral("lov"));
            runFor(300);
            floor.push_back(screen.timeToFrame(QStringLiteral("floor of search"), [&] { screen.call("suggest", QStringLiteral("love")); },
                                               [&] { return screen.firstRow(QStringLiteral("floorView")) != nullptr; }));
        }
        screen.root().setProperty("floorShown", false);
        const double median = BenchFigures::median(real);
        std::printf("| %s | %.1f | %.1f | %.0f | %s |\n", list ? "list" : "cards", median, BenchFigures::median(floor),
                    kSearchLimitMs, median <= kSearchLimitMs ? "yes" : "NO");
        std::fflush(stdout);
    }
}

// The y at which the view shows row `row` at its top.
qreal yOfRow(QQuickItem &view, int row, bool grid)
{
    // 56 is the row height of the floor's list and is used for the library's list as well; a
    // change to either height has to be made here too. Row 10 000 is at 560 000.
    if (!grid)
        return row * 56.0;
    // The 0.5 rounds to the nearest count, so a quotient of 4.9999 gives 5 columns and not 4. The
    // division below is between integers: with 5 columns, row 7 lies in the second line of cells.
    const int columns = int(view.property("width").toDouble() / view.property("cellWidth").toDouble() + 0.5);
    return (row / columns) * view.property("cellHeight").toDouble();
}

// Scrolls the library's view and then the plain one over the same songs for the same time, and
// compares the gaps between their frames.
void flicking(Screen &screen)
{
    std::printf("\n| Flick through %d songs in %d s | p50 ms | p99 ms | longest ms | floor p50 / p99 / longest ms | "
                "p99 ratio | within 2× and %.0f ms |\n|---|---|---|---|---|---|---|\n",
                kFlickRows, kFlickMs / 1000, kFrameLimitMs);
    screen.call("selectSection", QStringLiteral("Songs"));
    screen.call("sortSongs", QStringLiteral("title-ascending"));
    for (const bool list : {true, false}) {
        screen.call("setListView", list);
        // Indexed by `onFloor`: 0 holds the library's intervals, 1 the floor's.
        std::vector<double> figures[2];
        for (const bool onFloor : {false, true}) {
            if (onFloor)
                QMetaObject::invokeMethod(&screen.root(), "showFloor", Q_ARG(QVariant, "displayedSongs"),
                                          Q_ARG(QVariant, "trackName"), Q_ARG(QVariant, !list));
            const QString name = onFloor ? QStringLiteral("floorView") : QString::fromLatin1(list ? "songList" : "songGrid");
            runUntil([&] { return screen.firstRow(name) != nullptr; }, kGiveUpMs);
            QQuickItem *view = screen.find(name);
            // The flick starts from wherever the view stands, so it is put at the top first;
            // otherwise the distance and the speed would differ between runs.
            view->setProperty("contentY", 0);
            runFor(1000); // the first page's artwork arrives
            figures[onFloor] = screen.flick(*view, yOfRow(*view, kFlickRows, !list), kFlickMs);
            // Back to the top, because firstRow looks for row 0, and a view scrolled far down need
            // not keep a delegate for it.
            view->setProperty("contentY", 0);
            screen.root().setProperty("floorShown", false);
            runFor(300);
        }
        const auto &real = figures[0];
        const auto &floor = figures[1];
        const double longest = BenchFigures::percentile(real, 1);
        const double p99 = BenchFigures::percentile(real, 0.99);
        const double floorP99 = BenchFigures::percentile(floor, 0.99);
        // Both must hold. A p99 of 20 ms against 12 ms passes the ratio, since 20 <= 24, but a
        // single frame of 60 ms still makes the verdict "NO".
        const bool within = p99 <= 2 * floorP99 && longest <= kFrameLimitMs;
        std::printf("| %s (%zu frames; floor %zu) | %.1f | %.1f | %.1f | %.1f / %.1f / %.1f | %.2f× | %s |\n",
                    list ? "song list" : "song grid, artwork", real.size(), floor.size(), BenchFigures::median(real), p99,
                    longest, BenchFigures::median(floor), floorP99, BenchFigures::percentile(floor, 1), p99 / floorP99,
                    within ? "yes" : "NO");
        std::fflush(stdout);
    }
}

// Gives every album one of `kArtworkFiles` pictures made in `folder`.
void giveArtwork(const SongList &songs, const QString &folder)
{
    QStringList files;
    for (int n = 0; n < kArtworkFiles; ++n) {
        QImage image(320, 320, QImage::Format_RGB32);
        QPainter painter(&image);
        // 37 and 91 share no factor with 360, so the colours repeat after 360 pictures. Each
        // picture is still a file of its own with its own path. This first fill covers the whole
        // image, whose memory starts out uninitialized.
        painter.fillRect(image.rect(), QColor::fromHsv(n * 37 % 360, 160, 200));
        painter.fillRect(40, 40, 240, 240, QColor::fromHsv(n * 91 % 360, 200, 120));
        // The painter has to let go of the image before it is saved.
        painter.end();
        files.append(QDir(folder).filePath(QStringLiteral("cover-%1.jpg").arg(n)));
        if (!image.save(files.back(), "JPG", 85))
            giveUp("the artwork could not be written");
    }
    // The list is const but holds pointers, so the songs themselves are changed. The hash gives
    // songs with the same album name the same picture; songs without an album name share one.
    for (const SongPtr &song : songs)
        song->imageUrl = files[int(qHash(song->albumName.value_or(QString())) % kArtworkFiles)];
}
}

int main(int argc, char **argv)
{
    TestEnvironment environment;
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Lumetra"));
    // Qt Quick Controls reads the style when it is first loaded, so this has to come before any
    // QML is created.
    QQuickStyle::setStyle(QStringLiteral("Material"));
    Preferences preferences;
    preferences.setHasRatedApp(true);

    // Declared before the window and so removed after it: the cards load these files while the
    // benchmarks run.
    QTemporaryDir artwork;
    const SongList &songs = SyntheticLibrary::songsWithFewerGuests();
    // The pictures are assigned before the songs go into the library, so the cards have their
    // artwork from the start.
    giveArtwork(songs, artwork.path());

    QuickHolders holders(preferences, {});
    showSongsInLibrary(holders, songs);
    const LibraryProvider &library = holders.library();

    // Declared after `holders` and so destroyed before it: the QML that uses the holders goes
    // first.
    QQmlEngine engine;
    // Must come before the Screen, whose harness calls these providers by name.
    holders.registerWithQml(engine);
    Screen screen(engine);
    // Gives the first load of the screen time to settle, so it does not run into the first timing.
    runFor(2000);

    // The load average is printed here and at the end, so a reader can tell whether the machine
    // was busy with other work during the run.
    std::printf("load average at start: %.2f; %s; %zu songs, %zu albums, %zu artists\n", BenchFigures::loadAverage(),
                qPrintable(QGuiApplication::platformName()), songs.size(), library.albums().size(),
                library.artistList().size());
    switching(screen);
    sorting(screen, library);
    searching(screen);
    flicking(screen);
    std::printf("\nload average at end: %.2f\n", BenchFigures::loadAverage());
    return 0;
}
