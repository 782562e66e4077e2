// What a view of 100 000 songs adds to the library's own operations: a sort, a genre filter and a
// search keystroke, each timed until the list model has announced its change and a QML ListView
// in an offscreen window shows the new first song in its first row, beside the same operation with
// the holders' notifications blocked.
#include "core/Preferences.h"
#include "library/LibraryProvider.h"
#include "playback/PlayerProvider.h"
#include "playback/PlayerProviderWindows.h"
#include "playlists/PlaylistProvider.h"
#include "search/SearchProvider.h"
#include "ui/ListModels.h"
#include "ui/MenuProvider.h"

#include "support/BenchFigures.h"
#include "support/RecordingUrlLauncher.h"
#include "support/ScriptedWebView.h"
#include "support/SyntheticLibrary.h"
#include "support/TestEnvironment.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalBlocker>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

namespace {
// Each operation of a pair runs this many times, so a pair takes 30 rounds and each median is
// taken over 15 samples.
constexpr int kRounds = 15;
// The longest wait for the first row, counted from the start of the operation itself.
constexpr qint64 kGiveUpMs = 10'000;

// The two aliases are the only way in from C++: main sets "model" and measure reads "list". The
// delegate's root is the Text itself, so firstRowText can read its "text" property directly. At 24
// pixels a row, the 600-pixel window has room for 25 of the songs.
const QByteArray kView = R"(
import QtQuick
Window {
    width: 800; height: 600; visible: true
    property alias model: list.model
    property alias list: list
    ListView {
        id: list
        anchors.fill: parent
        delegate: Text { width: ListView.view.width; height: 24; text: trackName }
    }
}
)";

double msSince(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// A library, player and search as the app makes them, over the synthetic songs.
struct Holders
{
    // Declared first because the library, player and menu are built with a reference to it.
    // Members are destroyed in reverse order, so the search goes before the player and the library
    // it was given.
    Preferences preferences;
    std::unique_ptr<LibraryProvider> library = std::make_unique<LibraryProvider>(preferences, LibraryParts{});
    std::unique_ptr<PlayerProviderWindows> player;
    std::unique_ptr<PlaylistProvider> playlists = std::make_unique<PlaylistProvider>(nullptr);
    RecordingUrlLauncher launcher;
    std::unique_ptr<MenuProvider> menu = std::make_unique<MenuProvider>(preferences, launcher);
    std::unique_ptr<SearchProvider> search;

    // Start-up loading has to finish before the synthetic songs go in. The player and the search
    // are made afterwards, over a library that is already filled.
    Holders()
    {
        while (!library->libraryLoaded() || playlists->isLoading())
            QCoreApplication::processEvents();
        library->lists().replaceSongs(SyntheticLibrary::songs());
        library->getGenres();
        player = std::make_unique<PlayerProviderWindows>(preferences, std::make_unique<ScriptedWebView>(),
                                                         library->libraryPlaylist());
        search = std::make_unique<SearchProvider>(*library, *player);
    }
};

// One state an operation leaves the library in; the operations alternate between two such states,
// each leaving a different song first.
struct Operation
{
    const char *name;
    std::function<void(Holders &)> run;
    // The getter of the model that shows this operation's result. Only the first operation's
    // getter is used for a pair, so both must name the same one.
    SongListModel *(ListModels::*model)();
    // Called after the operation has run; it gives the title that the first row must reach.
    std::function<QString(const Holders &)> firstTitle;
};

QString firstOf(const SongList &songs)
{
    return songs.empty() ? QString() : songs.front()->trackName;
}

// itemAtIndex gives null while the view has no item for row 0, and that becomes an empty string,
// so the caller can simply ask again.
QString firstRowText(QQuickItem &list)
{
    QQuickItem *first = nullptr;
    QMetaObject::invokeMethod(&list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, first), Q_ARG(int, 0));
    return first ? first->property("text").toString() : QString();
}

// The figures are cumulative, not separate stages: modelMs includes the operation's own work, and
// viewMs runs from the same start as modelMs.
struct Figures
{
    double providerMs, modelMs, viewMs;
};

// Runs the two operations in turn, `kRounds` times each, and gives the medians of each. The provider
// alone is the same operation on the same holders with their notifications blocked.
std::array<Figures, 2> measure(const std::array<Operation, 2> &pair, Holders &holders, QQuickWindow &window)
{
    QQuickItem *list = window.property("list").value<QQuickItem *>();
    std::array<std::vector<double>, 2> provider, model, view;
    // Even rounds time the first operation and odd rounds the second, so each timed run starts
    // from the state the other one left.
    for (int round = 0; round < 2 * kRounds; ++round) {
        const int which = round % 2;
        const Operation &operation = pair[size_t(which)];
        QElapsedTimer timer;
        {
            // With the signals blocked the list models hear nothing and the view keeps its rows.
            // Both blockers end with this scope, before the run that the view has to follow.
            const QSignalBlocker quietLibrary(holders.library.get());
            const QSignalBlocker quietSearch(holders.search.get());
            timer.start();
            operation.run(holders);
            provider[which].push_back(msSince(timer));
            pair[size_t(1 - which)].run(holders); // back to what the view shows
        }

        timer.restart();
        operation.run(holders); // the models follow within the holder's notification
        model[which].push_back(msSince(timer));
        const QString expected = operation.firstTitle(holders);
        // The row is checked before any events are processed, so a view that is already up to date
        // costs no pass through the event loop.
        while (firstRowText(*list) != expected) {
            if (timer.elapsed() > kGiveUpMs) {
                std::fprintf(stderr, "%s: the first row never showed \"%s\"\n", operation.name, qPrintable(expected));
                std::exit(1);
            }
            QCoreApplication::processEvents();
        }
        view[which].push_back(msSince(timer));
        // Let the window draw before the next round, outside the timings.
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < 50)
            QCoreApplication::processEvents();
    }
    std::array<Figures, 2> figures;
    for (size_t which = 0; which < 2; ++which)
        figures[which] = {BenchFigures::median(provider[which]), BenchFigures::median(model[which]),
                          BenchFigures::median(view[which])};
    return figures;
}
}

int main(int argc, char **argv)
{
    // Qt picks its platform plugin when the application object is constructed, so this has to be
    // set before that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TestEnvironment environment;
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Lumetra"));
    Holders holders;
    // Declared after the holders it reads from, so it is destroyed before them; the window,
    // created later still, goes before both.
    ListModels models({*holders.library, *holders.player, *holders.playlists, *holders.search});

    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(kView, QUrl());
    std::unique_ptr<QObject> root(component.create());
    auto *window = qobject_cast<QQuickWindow *>(root.get());
    // Also null when the QML failed to compile, since create() then returns no object.
    if (!window) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }

    const auto displayedFirst = [](const Holders &holders) { return firstOf(holders.library->filteredSongList()); };
    const auto searchFirst = [](const Holders &holders) { return firstOf(holders.search->result().songs); };
    const auto search = [](const char *query) {
        // Captures only the pointer, which stays valid because the callers pass string literals.
        return [query](Holders &holders) { holders.search->buildSuggestions(QString::fromUtf8(query)); };
    };
    // The pairs build on each other. Every measurement ends with the second operation, so the
    // genre filters work on songs in descending title order, and the searches start after the
    // filter was set to "All".
    const std::array<Operation, 2> pairs[] = {
        {{{"sort by title, ascending", [](Holders &holders) { holders.library->sortTrackNameAscending(); },
           &ListModels::displayedSongs, displayedFirst},
          {"sort by title, descending", [](Holders &holders) { holders.library->sortTrackNameDescending(); },
           &ListModels::displayedSongs, displayedFirst}}},
        {{{"genre filter \"Genre 7\"", [](Holders &holders) { holders.library->filterByGenre(QStringLiteral("Genre 7")); },
           &ListModels::displayedSongs, displayedFirst},
          {"genre filter \"All\"", [](Holders &holders) { holders.library->filterByGenre(QStringLiteral("All")); },
           &ListModels::displayedSongs, displayedFirst}}},
        {{{"search keystroke \"love\" after \"lovel\"", search("love"), &ListModels::searchSongs, searchFirst},
          {"search keystroke \"lovel\" after \"love\"", search("lovel"), &ListModels::searchSongs, searchFirst}}},
    };

    std::printf("load average at start: %.2f\n", BenchFigures::loadAverage());
    std::printf("| Operation (100 000 songs) | provider alone ms | + model announced ms | + first row shown ms | "
                "model share | model and view share |\n|---|---|---|---|---|---|\n");
    for (const auto &pair : pairs) {
        window->setProperty("model", QVariant::fromValue<QObject *>((models.*pair[0].model)()));
        const std::array<Figures, 2> figures = measure(pair, holders, *window);
        for (size_t which = 0; which < 2; ++which) {
            const Figures &f = figures[which];
            // Both shares are relative to the provider alone. With 40 ms, 50 ms and 60 ms they
            // print as +25 % and +50 %, so the second already contains the first.
            std::printf("| %s | %.1f | %.1f | %.1f | %+.0f %% | %+.0f %% |\n", pair[which].name, f.providerMs, f.modelMs,
                        f.viewMs, 100.0 * (f.modelMs / f.providerMs - 1.0), 100.0 * (f.viewMs / f.providerMs - 1.0));
        }
        // Makes a finished pair's rows visible at once when the output goes to a file or a pipe.
        std::fflush(stdout);
    }
    std::printf("load average at end: %.2f\n", BenchFigures::loadAverage());
    return 0;
}
