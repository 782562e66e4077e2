/*
 * Runs the search page: typed or submitted text goes through search(), and showResult() stores
 * what was found and signals it. The row actions then index that stored result, so a row is
 * meaningful only until the next one replaces it. Titles are looked up in an index that is rebuilt
 * lazily.
 */
#include "search/SearchProvider.h"

#include "core/ErrorLines.h"
#include "core/TextKeys.h"
#include "library/LibraryProvider.h"
#include "playback/PlayerProvider.h"

#include <QDebug>

namespace {
// Suggestions wait for this many characters; submitted queries have no minimum.
constexpr qsizetype suggestionMinimum = 4;
}

SearchProvider::SearchProvider(LibraryProvider &library, PlayerProvider &player, QObject *parent)
    : QObject(parent), m_library(library), m_player(player)
{
    // Only marks the index; the rebuild waits for the next search, so several changes in between
    // cost one.
    connect(&library, &LibraryProvider::displayedSongsChanged, this, [this] { m_titlesStale = true; });
}

void SearchProvider::updateTerm(const QString &text)
{
    // Deleting characters does not shorten the term: with "beatles" stored, "beat" and even empty
    // text are ignored, while "beach" replaces it.
    if (text.size() < m_term.size() && m_term.startsWith(text))
        return;
    m_term = text.trimmed();
    m_termRestored = false;
    Q_EMIT termChanged();
}

QString SearchProvider::openPage()
{
    m_termRestored = !m_term.isEmpty();
    Q_EMIT termChanged();
    showResult({}, false);
    return m_term;
}

void SearchProvider::buildSuggestions(const QString &query)
{
    // The length counts blanks, as trimming happens later: "abc " has 4 characters and is
    // searched.
    if (query.size() < suggestionMinimum) {
        showResult({}, false);
        return;
    }
    updateTerm(query);
    showResult(search(query), true);
}

void SearchProvider::buildResults(const QString &query)
{
    showResult(search(query), true);
}

SearchProvider::Result SearchProvider::search(const QString &query) const
{
    const QString lowerQuery = lowerCased(query).trimmed();
    const SongList &songs = m_library.filteredSongList();
    // The index answers row numbers, which are used on songs below, so it has to describe this
    // very list.
    if (m_titlesStale || !m_titles.covers(songs)) {
        m_titles.rebuild(songs);
        m_titlesStale = false;
    }
    Result result;
    for (const size_t row : m_titles.rowsContaining(lowerQuery))
        result.songs.push_back(songs[row]);
    for (const auto &artist : m_library.artistList())
        if (containsLowerCased(artist->name, lowerQuery))
            result.artists.push_back(artist);
    return result;
}

void SearchProvider::showResult(Result result, bool shown)
{
    // Result and flag are both set before the signal, so a handler never reads a new one beside an
    // old one.
    m_result = std::move(result);
    m_showsResults = shown;
    Q_EMIT resultChanged();
}

SongPtr SearchProvider::songAt(int row) const
{
    // The sign is tested before the cast, which would turn -1 into a huge number.
    if (row >= 0 && size_t(row) < m_result.songs.size())
        return m_result.songs[size_t(row)];
    qCWarning(lumetraErrors).noquote() << QStringLiteral("Search: no song at row %1").arg(row);
    return nullptr;
}

void SearchProvider::playFromSearch(int songRow)
{
    if (const SongPtr song = songAt(songRow))
        m_player.playFromSearch(song);
}

void SearchProvider::addToPlayNext(int songRow)
{
    if (const SongPtr song = songAt(songRow))
        m_player.addToPlayNext(song);
}

void SearchProvider::showArtistSongs(int artistRow)
{
    if (artistRow < 0 || size_t(artistRow) >= m_result.artists.size()) {
        qCWarning(lumetraErrors).noquote() << QStringLiteral("Search: no artist at row %1").arg(artistRow);
        return;
    }
    m_library.showArtistSongs(m_result.artists[size_t(artistRow)]);
    // Sent after the library has been given the artist, so listeners react to the new selection.
    Q_EMIT artistShown();
}
