#include "support/BenchHome.h"

#include <QDir>
#include <QSettings>

namespace BenchHome {

QString musicFolder(const QString &home)
{
    return home + QStringLiteral("/music");
}

void prepare(const QString &home, std::vector<DbTrack> tracks)
{
    QDir().mkpath(musicFolder(home));
    QSettings preferences(home + QStringLiteral("/.config/Lumetra/Lumetra.conf"), QSettings::NativeFormat);
    preferences.setValue(QStringLiteral("onboardingCompleted_lumetra"), true);
    preferences.setValue(QStringLiteral("hasRatedApp"), true);
    preferences.setValue(QStringLiteral("folderPaths"), QStringList{musicFolder(home)});
    preferences.sync();
    if (tracks.empty())
        return;
    const QString support = home + QStringLiteral("/.local/share/Lumetra");
    QDir().mkpath(support);
    LibraryDatabase(support + QStringLiteral("/library.db")).upsertTracks(std::move(tracks)).waitForFinished();
}

QProcessEnvironment environment(const QString &home)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    return environment;
}

} // namespace BenchHome
