#pragma once

#include <QObject>
#include <QTimer>

class ArtworkService;
class LibraryProvider;
class PlayerProvider;
class PlaylistProvider;
class ThemeProvider;

// Keeps changing what a user can change, through the holders' own operations, and reports each
// change on the standard output, one line each, so that the crash-safety loop can kill the app at
// any moment and then check what reached the disk:
//   "save-churn: started"                  the launch's own preference writes are done
//   "save-churn: step <n>"                 playlist "Churn <n>" made, play mode, theme and list
//                                          view set from <n> (see `stepSettings`), and the
//                                          playlist "Churn <n - 4>" removed
//   "save-churn: library <name>,<name>…"   a build ended holding these file names
//   "save-churn: artwork <key>"            an album's artwork was found (its key in the cache)
//   "save-churn: artist <name>"            an artist's image was found
// The first step's number is given on the command line, so that steps of successive runs differ.
// Off unless the command line asks for it (CommandLine::saveChurnFirstStep).
class SaveChurn : public QObject
{
    Q_OBJECT

public:
    struct Holders
    {
        LibraryProvider &library;
        PlayerProvider &player;
        PlaylistProvider &playlists;
        ThemeProvider &theme;
        const ArtworkService &artwork;
    };
    // What step `n` sets: 16 different combinations in a row.
    struct StepSettings
    {
        int playMode;
        bool darkMode;
        bool listView;
    };
    static StepSettings stepSettings(qint64 step);
    static QString playlistName(qint64 step);

    SaveChurn(Holders holders, qint64 firstStep, QObject *parent);

private:
    void step();
    void onLibraryChanged();
    static void report(const QString &line);

    Holders m_holders;
    qint64 m_nextStep;
    bool m_buildRequested = false;
    bool m_wasScanning = false;
    QTimer m_stepTimer;
};
