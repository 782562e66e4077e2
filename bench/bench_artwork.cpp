// Costs of the artwork caches at their full size of 2000 entries each: the song artwork lookup
// that every song card makes, the load at start-up, and the two steps before each save's write.
#include "artwork/ArtworkService.h"
#include "artwork/JsonMapCache.h"
#include "core/Preferences.h"
#include "records/Json.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

using namespace std::chrono_literals;

namespace {
constexpr int kEntries = 2000;

QString key(int n)
{
    return QStringLiteral("Album %1-Artist %2").arg(n).arg(n % 400);
}

void writeCaches(const QString &cacheDir)
{
    QDir().mkpath(cacheDir);
    Json artworks = Json::object();
    Json artists = Json::object();
    for (int n = 0; n < kEntries; ++n) {
        artworks[key(n).toStdString()] =
            QStringLiteral("https://is1-ssl.mzstatic.com/image/thumb/Music/%1/480x480bb.jpg").arg(n).toStdString();
        artists[QStringLiteral("Artist %1").arg(n).toStdString()] =
            QStringLiteral("https://is1-ssl.mzstatic.com/image/thumb/Features/%1/480x480bb.jpg").arg(n).toStdString();
    }
    for (const auto &[name, contents] : {std::pair{"artworks.json", &artworks}, std::pair{"artistImages.json", &artists}}) {
        QFile file(cacheDir + u'/' + QLatin1String(name));
        file.open(QIODevice::WriteOnly);
        file.write(JsonFields::dump(*contents));
    }
}

QString cacheDir()
{
    return QDir::homePath() + QStringLiteral("/.local/share/Lumetra/artwork_cache");
}

// A song card asks for its artwork each time it is built: album hits, artist fallbacks and misses.
void BM_GetSongArtwork(benchmark::State &state)
{
    Preferences preferences;
    ArtworkService service(preferences);
    QCoro::waitFor(service.init());
    std::vector<Song> songs(300);
    for (int n = 0; n < int(songs.size()); ++n) {
        songs[n].artistNames = QStringLiteral(" Artist %1, Guest").arg(n % 3 == 2 ? n + 5000 : n % 400);
        songs[n].albumName = QStringLiteral(" Album %1 ").arg(n % 3 == 0 ? n : n + 5000);
    }
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(service.getSongArtwork(songs[next]));
        next = (next + 1) % songs.size();
    }
}
BENCHMARK(BM_GetSongArtwork);

JsonMapCache::Entries fullEntries()
{
    JsonMapCache cache(kEntries, 1h);
    for (int n = 0; n < kEntries; ++n)
        cache.insert(key(n), QStringLiteral("https://is1-ssl.mzstatic.com/image/thumb/Music/%1/480x480bb.jpg").arg(n));
    return cache.entries();
}

// The UI-thread part of each save: the snapshot of the entries.
void BM_CacheSnapshot(benchmark::State &state)
{
    JsonMapCache cache(kEntries, 1h);
    for (const auto &[key, value] : fullEntries())
        cache.insert(key, value);
    for (auto _ : state)
        benchmark::DoNotOptimize(cache.entries());
}
BENCHMARK(BM_CacheSnapshot)->Unit(benchmark::kMicrosecond);

// The worker part of each save before the write: the JSON text.
void BM_CacheEncode(benchmark::State &state)
{
    const JsonMapCache::Entries entries = fullEntries();
    for (auto _ : state)
        benchmark::DoNotOptimize(JsonMapCache::encode(entries));
}
BENCHMARK(BM_CacheEncode)->Unit(benchmark::kMicrosecond);

// A full cache file read on a worker and taken into the map on the UI thread.
void BM_CacheLoad(benchmark::State &state)
{
    const QString path = cacheDir() + QStringLiteral("/artworks.json");
    for (auto _ : state) {
        JsonMapCache cache(kEntries, 1h);
        QCoro::waitFor(cache.load(path));
        benchmark::DoNotOptimize(cache.size());
    }
}
BENCHMARK(BM_CacheLoad)->Unit(benchmark::kMicrosecond);
}

int main(int argc, char *argv[])
{
    // A private home: the caches of the benchmark never touch the user's.
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/.local/share")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toUtf8());
    qputenv("LUMETRA_TOKEN_BASE", "");
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Lumetra"));
    writeCaches(cacheDir());

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
