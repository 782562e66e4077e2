/*
 * Lays out a throwaway home folder for the application and builds the environment that makes a
 * child process use it. The same home path must go to both steps.
 */
#include "support/BenchHome.h"

#include "support/AppHome.h"

#include <QDir>

namespace BenchHome {

QString musicFolder(const QString &home)
{
    return home + QStringLiteral("/music");
}

void prepare(const QString &home, std::vector<DbTrack> tracks)
{
    QDir().mkpath(musicFolder(home));
    AppHome::prepareWithTracks(home, musicFolder(home), std::move(tracks));
}

QProcessEnvironment environment(const QString &home)
{
    // Starts from the inherited variables so that others, such as the display, still reach the
    // child.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    return environment;
}

} // namespace BenchHome
