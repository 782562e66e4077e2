// The Playing Queue following the playing song down a queue of 100 000 songs: the real view in a real
// window (run under a display: xvfb-run -a), the holders of a run on a scripted player page and the
// synthetic library. Each round starts at the top with audio paused, makes song 90 000 current, has the
// page post "running" and records the intervals between frames (QQuickWindow::frameSwapped) until the
// view's 2 s scroll ends, then checks that the song's row is at the top. The window draws a frame
// for each step of the scroll, since each moves the list; so a long interval is a stalled frame.

#include "core/Preferences.h"
#include "support/BenchFigures.h"
#include "support/FrameClock.h"
#include "support/QuickBenchLibrary.h"
#include "support/ScriptedWebView.h"
#include "support/SyntheticLibrary.h"
#include "support/TestEnvironment.h"

#include <QCoroTask>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickView>

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <vector>

namespace {
constexpr int kRounds = 5;
constexpr int kTarget = 90'000;
constexpr double kLimitMs = 50;

using EventLoop::runFor;
using EventLoop::runUntil;

struct Round
{
    std::vector<double> frameMs; // from the message to the first frame, then between frames
    int topRow;
    bool scrolled; // the scroll started and ended in time
};

Round runRound(QuickHolders &holders, QQuickItem &list, QObject &follow, FrameClock &frames)
{
    ScriptedWebView &page = *holders.scriptedPage();
    // At the top, audio paused: the follow waits for "running".
    page.postFromPage(QStringLiteral("suspended"));
    QMetaObject::invokeMethod(&list, "positionViewAtBeginning");
    QCoro::waitFor(holders.player().playFromPlaylist(kTarget, holders.player().currentPlaylist()));
    runFor(500);

    const qint64 start = frames.now();
    page.postFromPage(QStringLiteral("running"));
    const bool scrolled = runUntil([&] { return follow.property("running").toBool(); }, 1000)
                          && runUntil([&] { return !follow.property("running").toBool(); }, 10'000);
    runFor(100); // the frame that shows the end
    Round round{frames.intervalsMs(start), -1, scrolled};
    const double top = list.property("contentY").toDouble() + 1;
    QMetaObject::invokeMethod(&list, "indexAt", Q_RETURN_ARG(int, round.topRow), Q_ARG(qreal, 1.0), Q_ARG(qreal, top));
    return round;
}
}

int main(int argc, char **argv)
{
    TestEnvironment environment;
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Lumetra"));
    QQuickStyle::setStyle(QStringLiteral("Material"));
    Preferences preferences;

    QuickHolders holders(preferences, {});
    showSongsInLibrary(holders, SyntheticLibrary::songs());

    QQmlEngine engine;
    holders.registerWithQml(engine);
    QQuickView view(&engine, nullptr);
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.resize(1280, 640); // the section's place in the app's window
    view.setSource(QUrl(QStringLiteral("qrc:/Lumetra/qml/screens/library/PlayingQueueListView.qml")));
    auto *list = view.rootObject() ? view.rootObject()->findChild<QQuickItem *>(QStringLiteral("queueList")) : nullptr;
    QObject *follow = nullptr;
    for (QObject *child : view.rootObject() ? view.rootObject()->children() : QObjectList())
        if (child->inherits("QQuickNumberAnimation"))
            follow = child;
    if (!list || !follow) {
        std::fprintf(stderr, "the view did not load: %s\n", qPrintable(view.errors().value(0).toString()));
        return 1;
    }
    FrameClock frames(view);
    view.show();
    if (!runUntil([&] { return list->property("count").toInt() == int(SyntheticLibrary::songs().size()); }, 30'000)) {
        std::fprintf(stderr, "the queue never held the library\n");
        return 1;
    }

    std::printf("load average at start: %.2f; %s\n", BenchFigures::loadAverage(), qPrintable(QGuiApplication::platformName()));
    std::vector<double> longest;
    bool allAtTop = true;
    for (int index = 0; index < kRounds; ++index) {
        const Round round = runRound(holders, *list, *follow, frames);
        const auto longestFrame = std::max_element(round.frameMs.begin(), round.frameMs.end());
        const double roundLongest = longestFrame == round.frameMs.end() ? 0 : *longestFrame;
        // When it ended, from the message: where in the scroll the time went.
        const double longestEndMs = std::accumulate(round.frameMs.begin(), longestFrame + (roundLongest > 0 ? 1 : 0), 0.0);
        longest.push_back(roundLongest);
        allAtTop = allAtTop && round.scrolled && round.topRow == kTarget;
        std::printf("round %d: %zu frames, longest %.1f ms (ending %.0f ms into the scroll), median %.1f ms, first frame "
                    "after %.1f ms; top row %d%s\n",
                    index + 1, round.frameMs.size(), roundLongest, longestEndMs, BenchFigures::median(round.frameMs),
                    round.frameMs.empty() ? 0 : round.frameMs.front(), round.topRow, round.scrolled ? "" : " (the scroll never ended)");
        std::fflush(stdout);
    }
    std::printf("longest frame of each round: worst %.1f ms, median %.1f ms (limit %.0f ms); song %d at the top: %s\n",
                *std::max_element(longest.begin(), longest.end()), BenchFigures::median(longest), kLimitMs, kTarget,
                allAtTop ? "yes" : "NO");
    std::printf("load average at end: %.2f\n", BenchFigures::loadAverage());
    return allAtTop ? 0 : 1;
}
