#pragma once

#include "library/LibraryDatabase.h"
#include "records/Song.h"

#include <QProcessEnvironment>
#include <QString>

// Private homes for the real application binary, as the tests start it.
namespace AppHome {
// This process's environment with HOME and the XDG folders at `home`, offscreen.
QProcessEnvironment environment(const QString &home);
// Onboarding done, the rate prompt off, `musicFolder` chosen, and `tracks` in the library's database.
void prepareWithTracks(const QString &home, const QString &musicFolder, std::vector<DbTrack> tracks);
// The same with `songs` stored under their files' sizes and times, so that the app opens on them
// without a scan.
void prepare(const QString &home, const QString &musicFolder, const SongList &songs);
// The application-support folder the app uses in `home`.
QString applicationSupport(const QString &home);
// The app's log file in `home` from byte `from` on (empty while there is none), and its size now:
// where the lines of a launch about to start will begin. The app tells what it does there, not on
// the console.
QString logText(const QString &home, qint64 from = 0);
qint64 logSize(const QString &home);
}
