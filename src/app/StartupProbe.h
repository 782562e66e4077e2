#pragma once

#include <QObject>

class LibraryProvider;
class QQuickWindow;
class SongListModel;

// The marks of start-up that the start-up benchmark reads, one line each on the standard output:
// "startup-probe: first-frame" when the first frame of the library screen is drawn, then
// "startup-probe: songs-ready" once the song list's model holds every song of the library; the
// application then quits. Off unless the command line asks for it.
class StartupProbe : public QObject
{
    Q_OBJECT

public:
    // "--startup-probe": report the marks of this run.
    static bool requested();
    // "--startup-floor": show an empty window instead of the application (with the web engine
    // started as the player starts it), report its first frame and quit.
    static bool floorRequested();
    static int runFloor();

    StartupProbe(QQuickWindow &window, const LibraryProvider &library, const SongListModel &songs);

private:
    void onFrameSwapped();
    void checkSongsReady();
    static void report(const char *mark);

    const LibraryProvider &m_library;
    const SongListModel &m_songs;
    bool m_firstFrameSeen = false;
    bool m_songsReadySeen = false;
};
