/*
 * Sets up a private home folder for the application binary and reads back what it logs there.
 * environment() points a child process at the home, while the prepare functions write its
 * preferences and library ahead of a launch, so they belong before the app is started in that
 * home. The paths here have to match those the app derives from the same variables.
 */
#include "support/AppHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace AppHome {

QProcessEnvironment environment(const QString &home)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return environment;
}

QString applicationSupport(const QString &home)
{
    return home + QStringLiteral("/.local/share/Lumetra");
}

namespace {
QString logPath(const QString &home)
{
    return applicationSupport(home) + QStringLiteral("/logs/app.log");
}
}

QString logText(const QString &home, qint64 from)
{
    QFile log(logPath(home));
    if (!log.open(QIODevice::ReadOnly) || !log.seek(from))
        return {};
    return QString::fromUtf8(log.readAll());
}

qint64 logSize(const QString &home)
{
    return QFileInfo(logPath(home)).size();
}

void prepareWithTracks(const QString &home, const QString &musicFolder, std::vector<DbTrack> tracks)
{
    QSettings preferences(home + QStringLiteral("/.config/Lumetra/Lumetra.conf"), QSettings::NativeFormat);
    preferences.setValue(QStringLiteral("onboardingCompleted_lumetra"), true);
    preferences.setValue(QStringLiteral("hasRatedApp"), true);
    preferences.setValue(QStringLiteral("folderPaths"), QStringList{musicFolder});
    preferences.sync();
    // Without tracks no database is written at all, which leaves its creation to the app.
    if (tracks.empty())
        return;
    QDir().mkpath(applicationSupport(home));
    // Waits for the write, so that the rows are stored before a launch can open the database.
    LibraryDatabase(applicationSupport(home) + QStringLiteral("/library.db")).upsertTracks(std::move(tracks)).waitForFinished();
}

void prepare(const QString &home, const QString &musicFolder, const SongList &songs)
{
    std::vector<DbTrack> rows;
    for (const SongPtr &song : songs) {
        // Taken from the files as they are now, so a file changed after this call no longer
        // matches its row.
        const QFileInfo file(song->path);
        rows.push_back({song, file.lastModified().toMSecsSinceEpoch(), file.size()});
    }
    prepareWithTracks(home, musicFolder, std::move(rows));
}

} // namespace AppHome
