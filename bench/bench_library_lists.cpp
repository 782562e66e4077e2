// The derived lists, sorts and filters of the library over a synthetic library of 100 000 songs
// (about 8 000 albums, 5 000 artists, 40 genres), and the song list model following a sort.
#include "core/Preferences.h"
#include "core/TextKeys.h"
#include "providers/LibraryProvider.h"
#include "providers/RecordListModel.h"

#include "support/LibraryTestPeer.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <sys/resource.h>

namespace {
constexpr int kSongs = 100'000;
constexpr int kAlbums = 8'000;
constexpr int kArtists = 5'000;
constexpr int kGenres = 40;

const QStringList kWords = QStringLiteral(
    "love night heart fire rain summer dance dream light shadow river blue golden midnight city road home "
    "wild sweet broken lonely forever young star moon sun ocean storm silver paper glass electric velvet "
    "morning echo falling rising secret stranger angel ghost highway window garden winter autumn spring "
    "memory promise whisper thunder diamond honey sugar crystal desert island mountain valley tiger "
    "butterfly rose kiss tears smile goodbye hello tonight yesterday tomorrow always never again alone "
    "together free runaway lost found little big old new red black white green gold neon crazy happy sad")
                                .split(u' ');
const QStringList kFirstNames = QStringLiteral(
    "Anna Ben Clara David Ella Felix Grace Henry Iris Jack Kate Leo Mia Noah Olivia Paul Quinn Ruby Sam Tara "
    "Uma Victor Wendy Xavier Yara Zoe Adam Bella Carl Diana Eric Fiona George Hannah Ivan Julia Kevin Laura "
    "Mark Nina Oscar Paula Ray Sara Tom Ursula Vera Will Yves Zack")
                                     .split(u' ');
const QStringList kLastNames = QStringLiteral(
    "Smith Jones Brown Taylor Wilson Davies Evans Thomas Johnson Roberts Walker Wright Robinson Thompson "
    "White Hughes Edwards Green Hall Wood Harris Lewis Martin Jackson Clarke Clark Turner Hill Scott Cooper "
    "Morris Ward Moore King Watson Baker Harrison Morgan Patel Young Allen Mitchell James Anderson Phillips "
    "Lee Bell Parker Davis Miller Garcia Rossi Novak Silva Kim Chen Sato Muller Dubois Jensen Berg Costa "
    "Lopez Fischer Weber Meyer Wagner Becker Schulz Hoffmann Koch Richter Klein Wolf Neumann Schwarz Zimmermann "
    "Braun Hofmann Hartmann Lange Schmitt Werner Krause Meier Lehmann Schmid Schulze Maier Kohler Herrmann "
    "Walter Mayer Huber Kaiser Fuchs Peters Lang Scholz Moller Weiss Jung Hahn")
                                    .split(u' ');

QString words(std::mt19937 &random, int count)
{
    QStringList picked;
    for (int word = 0; word < count; ++word) {
        QString text = kWords[int(random() % kWords.size())];
        if (word == 0 || random() % 2)
            text[0] = text[0].toUpper();
        picked.append(text);
    }
    return picked.join(u' ');
}

// The same library on every run.
SongList syntheticLibrary()
{
    std::mt19937 random(20261214);
    QStringList artists;
    for (int artist = 0; artist < kArtists; ++artist)
        artists.append(kFirstNames[artist % kFirstNames.size()] + u' ' + kLastNames[artist / kFirstNames.size()]);
    QStringList genres;
    for (int genre = 0; genre < kGenres; ++genre)
        genres.append(QStringLiteral("Genre %1").arg(genre));
    struct AlbumSpec
    {
        QString name, artist;
    };
    std::vector<AlbumSpec> albums;
    for (int album = 0; album < kAlbums; ++album)
        albums.push_back({words(random, 1 + int(random() % 3)), artists[album % kArtists]});

    SongList songs;
    songs.reserve(kSongs);
    for (int number = 0; number < kSongs; ++number) {
        const AlbumSpec &album = albums[size_t(random() % kAlbums)];
        auto song = std::make_shared<Song>();
        song->trackName = words(random, 1 + int(random() % 4));
        if (random() % 12 == 0)
            song->trackName += QStringLiteral(" (Live)");
        song->artistNames = album.artist;
        if (random() % 10 == 0)
            *song->artistNames += QStringLiteral(", ") + artists[int(random() % kArtists)];
        song->albumName = album.name;
        song->genre = genres[int(random() % kGenres)];
        song->trackDuration = 90'000 + qint64(random() % 330'000);
        song->path = QStringLiteral("/music/%1/%2/%3.mp3").arg(album.artist, album.name).arg(number);
        song->platform = QStringLiteral("linux");
        songs.push_back(std::move(song));
    }
    return songs;
}

const SongList &library()
{
    static const SongList songs = syntheticLibrary();
    return songs;
}

// The library loaded in memory, its lists derived, no filter in force.
LibraryProvider *loadedLibrary()
{
    static auto *provider = new LibraryProvider(LibraryParts{});
    if (provider->allSongList().size() != library().size()) {
        LibraryTestPeer::allSongList(*provider) = library();
        provider->_rebuildDerivedLists();
        provider->filterAlbumsByGenre();
    }
    LibraryTestPeer::setGenreFilter(*provider, std::nullopt);
    return provider;
}

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

void reportSizes(benchmark::State &state, const LibraryProvider *provider)
{
    state.counters["songs"] = double(provider->allSongList().size());
    state.counters["albums"] = double(provider->albums().size());
    state.counters["artists"] = double(provider->artistList().size());
    state.counters["peakMB"] = peakMegabytes();
}

void BM_RebuildDerivedLists(benchmark::State &state)
{
    LibraryProvider *provider = loadedLibrary();
    for (auto _ : state) {
        provider->_rebuildDerivedLists();
        provider->filterAlbumsByGenre();
    }
    reportSizes(state, provider);
}
BENCHMARK(BM_RebuildDerivedLists)->Unit(benchmark::kMillisecond);

// Each round starts from the library in a random order.
template <void (LibraryProvider::*sort)()>
void BM_SortSongs(benchmark::State &state)
{
    LibraryProvider *provider = loadedLibrary();
    std::mt19937 random(7);
    for (auto _ : state) {
        state.PauseTiming();
        std::shuffle(LibraryTestPeer::allSongList(*provider).begin(), LibraryTestPeer::allSongList(*provider).end(), random);
        provider->clearFilter();
        state.ResumeTiming();
        (provider->*sort)();
    }
}
BENCHMARK(BM_SortSongs<&LibraryProvider::sortTrackNameAscending>)->Name("BM_SortTrackNameAscending")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortSongs<&LibraryProvider::sortTrackNameDescending>)->Name("BM_SortTrackNameDescending")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortSongs<&LibraryProvider::sortDurationAscending>)->Name("BM_SortDurationAscending")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortSongs<&LibraryProvider::sortDurationDescending>)->Name("BM_SortDurationDescending")->Unit(benchmark::kMillisecond);

void BM_SortArtists(benchmark::State &state)
{
    LibraryProvider *provider = loadedLibrary();
    bool descending = false;
    for (auto _ : state) {
        provider->sortArtists(descending ? LibraryProvider::ArtistsSorted::descending : LibraryProvider::ArtistsSorted::ascending);
        descending = !descending;
    }
}
BENCHMARK(BM_SortArtists)->Unit(benchmark::kMillisecond);

// One genre, then back to all songs: each call filters songs, artists and albums.
void BM_FilterByGenre(benchmark::State &state)
{
    LibraryProvider *provider = loadedLibrary();
    const QString genre = state.range(0) ? QStringLiteral("Genre 7") : QStringLiteral("All");
    for (auto _ : state)
        provider->filterByGenre(genre);
    state.SetLabel(genre.toStdString());
    provider->filterByGenre(QStringLiteral("All"));
}
BENCHMARK(BM_FilterByGenre)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// What search does per keystroke: every displayed title lower-cased and searched; as Qt does it
// (argument 0) and with the ASCII fast path of containsLowerCased (argument 1).
void BM_LowerCaseTitleScan(benchmark::State &state)
{
    LibraryProvider *provider = loadedLibrary();
    const QString query = QStringLiteral("love");
    const bool fast = state.range(0);
    for (auto _ : state) {
        int found = 0;
        for (const auto &song : provider->filteredSongList())
            found += fast ? containsLowerCased(song->trackName, query) : song->trackName.toLower().contains(query);
        benchmark::DoNotOptimize(found);
    }
    state.SetLabel(fast ? "containsLowerCased" : "toLower().contains");
}
BENCHMARK(BM_LowerCaseTitleScan)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The rows a song list model holds, without roles: what it costs to follow a sorted list.
class BenchSongModel : public RecordListModelOf<Song>
{
public:
    using RecordListModelOf<Song>::show;
    QVariant data(const QModelIndex &, int) const override { return {}; }
};

void BM_ModelFollowsSort(benchmark::State &state)
{
    LibraryProvider *provider = loadedLibrary();
    provider->sortTrackNameAscending();
    const SongList ascending = provider->filteredSongList();
    provider->sortTrackNameDescending();
    const SongList descending = provider->filteredSongList();
    BenchSongModel model;
    model.show(ascending);
    bool flip = false;
    for (auto _ : state) {
        model.show(flip ? ascending : descending);
        flip = !flip;
    }
}
BENCHMARK(BM_ModelFollowsSort)->Unit(benchmark::kMillisecond);
}

int main(int argc, char **argv)
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Lumetra"));
    Preferences::load();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
