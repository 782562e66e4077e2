#pragma once

#include <QString>
#include <QStringList>

#include <chrono>

// Runs the real application again and again on a generated library with "--save-churn", kills it
// with SIGKILL at a random moment of each run, and checks what it left on disk after every kill:
// every file parses, "library.db" passes its integrity check, and nothing the application
// reported more than two seconds before the kill is missing. Meanwhile songs come and go in the
// library folder, so builds, the metadata cache and artwork lookups (on a fake catalog) keep
// saving too. Needs a running event loop's thread (QCoreApplication) and the ffmpeg command.
class KillLoop
{
public:
    struct Options
    {
        int kills = 10;
        QString workFolder;                      // emptied and filled with the home and the library
        std::chrono::milliseconds shortestLife{500}; // each run is killed after a random time in between
        std::chrono::milliseconds longestLife{8000};
    };

    struct Report
    {
        int kills = 0;
        int killsWithLoss = 0;       // something reported saved was missing after the kill
        int killsWithBadFile = 0;    // a file did not parse, or the database failed its check
        int earlyExits = 0;          // runs that ended before the kill
        int runsStarted = 0;         // runs that reported their start
        qint64 steps = 0;            // changes reported, over all runs
        int builds = 0;              // builds reported ended
        int artworkFinds = 0;        // album artworks and artist images reported found
        int songsAdded = 0;          // songs put into the library folder meanwhile
        QStringList faults;          // one line per fault, with the kill's number
    };

    static Report run(const Options &options);
};
