#pragma once

#include <chrono>

// The library's waits: debounces, pauses, pace and give-ups. Tests shorten them so that nothing
// waits real seconds.
struct LibraryTiming
{
    std::chrono::milliseconds progressInterval{500};  // a build notifies its counts this often
    std::chrono::milliseconds databaseBatchDelay{2000}; // from the last queued row to the batch
    std::chrono::milliseconds cacheSaveDelay{2000};   // from the last cache change to its save
    std::chrono::milliseconds folderEventDelay{2000}; // from the last change on disk to the build
    std::chrono::milliseconds folderEditDelay{800};   // from a folder edit to the build
    std::chrono::milliseconds settlePause{400};       // a build waits while songs still arrive
    std::chrono::milliseconds filePace{10};           // at least this much per file of a build
    std::chrono::milliseconds fileStatusGiveUp{3000}; // then the status is read on a spare worker
    std::chrono::milliseconds tagReadGiveUp{5000};    // then the file gets substitute tags (or no length)
};
