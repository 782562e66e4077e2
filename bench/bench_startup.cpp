// Start-up of the whole application, as a user waits for it: from starting the process to the first
// frame of the library screen, and from that frame to a frame showing the first song rows with the UI
// thread free again. Beside it, the floor: the same binary showing an empty window with the web engine started
// (--startup-floor). Run under a display (xvfb-run -a); each case runs several times, interleaved.

#include "support/BenchFigures.h"
#include "support/BenchHome.h"
#include "support/SyntheticLibrary.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <optional>
#include <vector>

namespace {
constexpr int kRuns = 7;

// A home whose onboarding is done, with one (empty) music folder and, when `songs`, the synthetic
// library of 100 000 songs in its database.
void prepareHome(const QString &home, bool songs)
{
    std::vector<DbTrack> rows;
    if (songs) {
        for (const SongPtr &song : SyntheticLibrary::songs())
            rows.push_back({song, 1, 1});
    }
    BenchHome::prepare(home, std::move(rows));
}

struct Marks
{
    std::optional<double> firstFrameMs;
    std::optional<double> rowsShownMs;
};

// Starts the application in `home` and times its marks from the start of the process.
Marks runOnce(const QString &binary, const QString &home, const QStringList &arguments, bool waitForRows)
{
    QProcess app;
    app.setProcessEnvironment(BenchHome::environment(home));
    app.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer clock;
    clock.start();
    app.start(binary, arguments);
    Marks marks;
    QByteArray pending;
    while ((!marks.firstFrameMs || (waitForRows && !marks.rowsShownMs)) && app.waitForReadyRead(120000)) {
        pending += app.readAllStandardOutput();
        const double now = double(clock.nsecsElapsed()) / 1e6;
        if (!marks.firstFrameMs && pending.contains("startup-probe: first-frame"))
            marks.firstFrameMs = now;
        if (!marks.rowsShownMs && pending.contains("startup-probe: rows-shown"))
            marks.rowsShownMs = now;
    }
    app.kill();
    app.waitForFinished(30000);
    return marks;
}

}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Lumetra"));
    const QString binary = QStringLiteral(LUMETRA_APP_BINARY);
    QTemporaryDir emptyHome;
    QTemporaryDir fullHome;
    prepareHome(emptyHome.path(), false);
    prepareHome(fullHome.path(), true);

    std::vector<double> floor, emptyFirst, fullFirst, fullRows;
    for (int run = 0; run < kRuns; ++run) {
        const Marks floorRun = runOnce(binary, emptyHome.path(), {QStringLiteral("--startup-floor")}, false);
        const Marks emptyRun = runOnce(binary, emptyHome.path(), {QStringLiteral("--startup-probe")}, false);
        const Marks fullRun = runOnce(binary, fullHome.path(), {QStringLiteral("--startup-probe")}, true);
        if (!floorRun.firstFrameMs || !emptyRun.firstFrameMs || !fullRun.firstFrameMs || !fullRun.rowsShownMs) {
            std::fprintf(stderr, "a run did not report its marks (is there a display?)\n");
            return 1;
        }
        floor.push_back(*floorRun.firstFrameMs);
        emptyFirst.push_back(*emptyRun.firstFrameMs);
        fullFirst.push_back(*fullRun.firstFrameMs);
        fullRows.push_back(*fullRun.rowsShownMs - *fullRun.firstFrameMs);
    }
    using BenchFigures::median;
    const double floorMs = median(floor);
    std::printf("median of %d runs, milliseconds from process start\n", kRuns);
    std::printf("floor (empty window, web engine started): %.0f\n", floorMs);
    std::printf("library screen, empty library:        %.0f  (%.2f x floor)\n", median(emptyFirst), median(emptyFirst) / floorMs);
    std::printf("library screen, 100,000 songs:        %.0f  (%.2f x floor, limit 1.30)\n", median(fullFirst), median(fullFirst) / floorMs);
    std::printf("song rows shown after that frame:     %.0f  (limit 600)\n", median(fullRows));
    return 0;
}
