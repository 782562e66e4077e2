#pragma once

#include "support/SavedFiles.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

// Launches the real application with "--holder-stress" on a small generated library (four songs
// of 20 s in three formats), against a fake catalog and, when one starts, a private sound server,
// waits for it to quit by itself, and reads what it reported and what it left on disk. Needs a
// running event loop's thread (QCoreApplication) and the ffmpeg command.
class HolderStressLaunch
{
public:
    struct Options
    {
        std::chrono::seconds length{18};
        quint32 seed = 0;
        QString workFolder; // emptied and filled with the home and the library
    };

    struct Report
    {
        bool quitByItself = false;   // within the length and a launch's allowance
        bool exitedNormally = false; // no crash
        int exitCode = -1;
        bool withSound = false;      // a sound server ran; otherwise the page played to no output
        QHash<QString, int> actions; // by name, as HolderStress names them
        int startsHeard = 0;         // the page reported that it plays
        std::optional<qint64> doneActions;
        qint64 rangesServed = 0;
        QSet<QString> madePlaylists; // made and not removed since
        int sanitizerReports = 0;    // "SUMMARY: <sanitizer>" lines on the app's standard error
        SavedFiles files;
        QString output;
        QString errors;

        // The end of both streams and the seed, for a failure's message.
        QString context(quint32 seed) const;
    };

    static Report run(const Options &options);
};
