// The derived lists, sorts and filters of the library over a synthetic library of 100 000 songs
// (about 8 000 albums, 5 000 artists, 40 genres), and the song list model following a sort.
#include "core/Preferences.h"
#include "core/TextKeys.h"
#include "library/LibraryProvider.h"
#include "ui/RecordListModel.h"

#include "support/SyntheticLibrary.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <sys/resource.h>

namespace {
const SongList &library()
{
    return SyntheticLibrary::songs();
}

// The library loaded in memory, its lists derived, no filter in force.
LibraryProvider *loadedLibrary()
{
    static Preferences preferences;
    static auto *provider = new LibraryProvider(preferences, LibraryParts{});
    if (provider->allSongList().size() != library().size() || provider->genreFilterActive())
        provider->lists().replaceSongs(library());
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
        provider->lists().rebuildDerivedLists();
        provider->lists().filterAlbumsByGenre();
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
        SongList shuffled = provider->allSongList();
        std::shuffle(shuffled.begin(), shuffled.end(), random);
        provider->lists().replaceSongs(std::move(shuffled));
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
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
