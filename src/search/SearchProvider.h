#pragma once

#include "library/TitleIndex.h"
#include "records/Artist.h"
#include "records/Song.h"

#include <QObject>
#include <QString>

class LibraryProvider;
class PlayerProvider;
class QQmlEngine;
class QJSEngine;

// The search: the last term between openings of the search page, the page's query rules, the
// matching, and the found songs and artists with their actions.
class SearchProvider : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString term READ term NOTIFY termChanged)
    Q_PROPERTY(bool termRestored READ termRestored NOTIFY termChanged)
    // The page shows the results layout (suggestions of fewer than 4 characters show nothing).
    Q_PROPERTY(bool showsResults READ showsResults NOTIFY resultChanged)
    Q_PROPERTY(bool hasArtists READ hasArtists NOTIFY resultChanged)
    Q_PROPERTY(bool hasSongs READ hasSongs NOTIFY resultChanged)
    // The results layout shows only "No results".
    Q_PROPERTY(bool noResults READ noResults NOTIFY resultChanged)

public:
    struct Result
    {
        ArtistList artists;
        SongList songs;
    };

    SearchProvider(LibraryProvider &library, PlayerProvider &player, QObject *parent = nullptr);

    // The last search term, trimmed; empty while there is none.
    const QString &term() const { return m_term; }
    bool termRestored() const { return m_termRestored; }
    // Keeps the text, trimmed, as the term, unless it is a shorter beginning of the term.
    Q_INVOKABLE void updateTerm(const QString &text);

    // Called by the page as it opens: clears the results and answers the query the page starts
    // with, the stored term. Only here is the term put back, so clearing the query leaves it empty.
    Q_INVOKABLE QString openPage();
    // While the user types: from 4 characters on, the query becomes the term and its results are
    // shown; shorter, nothing is shown.
    Q_INVOKABLE void buildSuggestions(const QString &query);
    // After a submit in the page: the results of any query (an empty one matches everything); the
    // term stays.
    Q_INVOKABLE void buildResults(const QString &query);

    // Songs of the displayed list by title, artists of the whole library by name, in the library's
    // order: lower-cased, trimmed query as a substring.
    Result search(const QString &query) const;

    bool showsResults() const { return m_showsResults; }
    // What the page shows; its rows are the models "searchArtists" and "searchSongs".
    const Result &result() const { return m_result; }
    bool hasArtists() const { return !m_result.artists.empty(); }
    bool hasSongs() const { return !m_result.songs.empty(); }
    bool noResults() const { return m_showsResults && !hasArtists() && !hasSongs(); }

    // Actions on the rows shown.
    Q_INVOKABLE void playFromSearch(int songRow);
    Q_INVOKABLE void addToPlayNext(int songRow);
    // Opens the artist in the library's "Artists" section.
    Q_INVOKABLE void showArtistSongs(int artistRow);

Q_SIGNALS:
    // The term and whether it was put back by the page's opening.
    void termChanged();
    // What the page shows: the found songs and artists and whether the results layout shows.
    void resultChanged();
    // An artist of the results was opened: the menu shows the artists.
    void artistShown();

private:
    void showResult(Result result, bool shown);
    SongPtr songAt(int row) const;

    LibraryProvider &m_library;
    PlayerProvider &m_player;
    QString m_term;
    bool m_termRestored = false;
    bool m_showsResults = false;
    Result m_result;
    // The displayed songs' titles, made again at a search after the library changed.
    mutable TitleIndex m_titles;
    mutable bool m_titlesStale = true;
};
