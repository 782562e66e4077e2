/*
 * Assembles what a test hands to Composition: scriptedRun() fills the options with a scripted page
 * and folder picker, the caller's launcher and the two shortened timings.
 */
#include "support/TestHolders.h"

#include "support/ScriptedFolderPicker.h"
#include "support/ScriptedWebView.h"

using namespace std::chrono_literals;

namespace TestHolders {
PlaylistPtr emptyLibraryPlaylist()
{
    return std::make_shared<Playlist>(Playlist{QStringLiteral("LibraryPlaylist"), std::make_shared<SongList>(),
                                               PlaylistType::all});
}

LibraryTiming fastLibraryTiming()
{
    LibraryTiming timing;
    timing.progressInterval = 50ms;
    timing.databaseBatchDelay = 50ms;
    timing.cacheSaveDelay = 50ms;
    timing.folderEventDelay = 300ms;
    timing.folderEditDelay = 120ms;
    timing.settlePause = 40ms;
    timing.filePace = 1ms;
    timing.fileStatusGiveUp = 300ms;
    timing.tagReadGiveUp = 500ms;
    return timing;
}

PlayerTiming fastPlayerTiming()
{
    return {.pauseAfterStart = 30ms, .seekGuard = 120ms};
}

Composition::Options scriptedRun(ScriptedWebView *&page, UrlLauncher &launcher, QList<std::optional<QString>> folderPicks)
{
    Composition::Options options;
    auto scripted = std::make_unique<ScriptedWebView>();
    // Taken before the move, which leaves scripted null. The pointer does not own the page and is
    // valid only while the owner of options.webView keeps it.
    page = scripted.get();
    options.webView = std::move(scripted);
    options.folderPicker = std::make_unique<ScriptedFolderPicker>(std::move(folderPicks));
    // Only the address is stored, so launcher has to outlive whatever is built from these options.
    options.urlLauncher = &launcher;
    options.libraryTiming = fastLibraryTiming();
    options.playerTiming = fastPlayerTiming();
    return options;
}
}
