// The start-up load of a 100 000-row "library.db": wall time from making the library to
// `libraryLoaded`, and resident memory per track above the empty library.
#include "core/Preferences.h"
#include "library/LibraryProvider.h"

#include "library/LibrarySnapshot.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

namespace {
constexpr int kTracks = 100000;

qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toLongLong() * sysconf(_SC_PAGESIZE);
}

// About 8 000 albums, 5 000 artists and 40 genres, with paths as a music folder has them.
std::vector<DbTrack> syntheticLibrary()
{
    std::vector<DbTrack> rows;
    rows.reserve(kTracks);
    for (int index = 0; index < kTracks; ++index) {
        const int album = index % 8000;
        const int artist = album % 5000;
        auto song = std::make_shared<Song>();
        song->trackName = QStringLiteral("Track Title Number %1").arg(index);
        song->artistNames = index % 7 == 0 ? QStringLiteral("Artist %1, Guest %2").arg(artist).arg(index % 300)
                                           : QStringLiteral("Artist %1").arg(artist);
        song->albumName = QStringLiteral("Album Title %1").arg(album);
        song->trackDuration = 180000 + index % 120000;
        song->path = QStringLiteral("/home/listener/Music/Artist %1/Album Title %2/%3 - Track Title Number %4.flac")
                         .arg(artist)
                         .arg(album)
                         .arg(index % 14 + 1, 2, 10, QLatin1Char('0'))
                         .arg(index);
        song->genre = QStringLiteral("Genre %1").arg(index % 40);
        song->platform = QStringLiteral("linux");
        rows.push_back(DbTrack{song, 1700000000000 + index, 30000000 + index});
    }
    return rows;
}

// The synthetic library's database, opened by main.
LibraryDatabase *benchDatabase = nullptr;

// A library as a start makes it, once its start-up load has put the songs on display.
std::unique_ptr<LibraryProvider> startLibrary(LibraryDatabase *database)
{
    static Preferences preferences;
    LibraryParts parts;
    parts.database = database;
    auto library = std::make_unique<LibraryProvider>(preferences, std::move(parts));
    while (!library->libraryLoaded())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return library;
}

std::unique_ptr<LibraryProvider> loadOnce()
{
    auto library = startLibrary(benchDatabase);
    if (library->allSongList().size() != kTracks)
        qFatal("snapshot load failed");
    return library;
}

// The share of the database worker: reading and converting the rows.
void BM_LoadAllTracks(benchmark::State &state)
{
    LibraryDatabase *database = benchDatabase;
    for (auto _ : state) {
        auto loading = database->loadAllTracks();
        loading.waitForFinished();
        benchmark::DoNotOptimize(loading.result().size());
    }
}
BENCHMARK(BM_LoadAllTracks)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->MeasureProcessCPUTime()->UseRealTime();

// The share of the worker after the read: the records become the lists the library shows.
void BM_FormSnapshot(benchmark::State &state)
{
    auto loading = benchDatabase->loadAllTracks();
    loading.waitForFinished();
    const std::vector<DbTrack> rows = loading.result();
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<DbTrack> copy = rows;
        state.ResumeTiming();
        benchmark::DoNotOptimize(LibrarySnapshot::of(std::move(copy)).songs.size());
    }
}
BENCHMARK(BM_FormSnapshot)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->MeasureProcessCPUTime()->UseRealTime();

void BM_LoadLibrarySnapshot(benchmark::State &state)
{
    std::unique_ptr<LibraryProvider> library;
    for (auto _ : state) {
        state.PauseTiming();
        library.reset();
        malloc_trim(0);
        state.ResumeTiming();
        library = loadOnce();
    }
}
// Real time is the figure; process CPU time (both threads) shows what it would be on an idle machine.
BENCHMARK(BM_LoadLibrarySnapshot)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7)->MeasureProcessCPUTime()->UseRealTime();
}

int main(int argc, char **argv)
{
    // A private home: the benchmark never touches the user's library.
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Lumetra"));
    const QString databasePath = home.filePath(QStringLiteral("bench.db"));
    if (app.arguments().contains(QStringLiteral("--make-database"))) {
        LibraryDatabase(app.arguments().last()).upsertTracks(syntheticLibrary()).waitForFinished();
        return 0;
    }
    // Made by a child process, so that its records leave nothing in this one's heap.
    if (QProcess::execute(app.applicationFilePath(), {QStringLiteral("--make-database"), databasePath}) != 0)
        qFatal("cannot make the database");

    // Memory first, from the empty library of a first start to the loaded one.
    const std::unique_ptr<LibraryProvider> empty = startLibrary(nullptr); // over the database of the run
    LibraryDatabase database(databasePath);
    benchDatabase = &database;
    database.countTracks().waitForFinished();
    malloc_trim(0);
    const qint64 before = residentBytes();
    const std::unique_ptr<LibraryProvider> loaded = loadOnce();
    malloc_trim(0);
    const double perTrack = double(residentBytes() - before) / kTracks;
    std::printf("resident bytes per track above the empty library: %.0f\n", perTrack);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
