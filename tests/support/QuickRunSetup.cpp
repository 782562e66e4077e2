/*
 * Creates preferences, holders and probe in that order for a QML test, hands the last two to the
 * engine, and destroys all in reverse. start() must have run before the engine becomes available,
 * since holders and probe are dereferenced there.
 */
#include "support/QuickRunSetup.h"

#include <QCoreApplication>
#include <QDir>

void QuickRunSetup::start(QuickHolders::Options options, const Prepare &prepare)
{
    QCoreApplication::setApplicationName(QStringLiteral("Lumetra"));
    m_preferences.emplace();
    if (prepare)
        prepare(*m_preferences);
    m_holders = std::make_unique<QuickHolders>(*m_preferences, std::move(options));
    m_probe = std::make_unique<QuickTestProbe>(*m_holders, home());
}

void QuickRunSetup::startInLibrary(const QString &music, QuickHolders::Options options,
                                   const Prepare &prepare)
{
    // The caller's `prepare` runs last and can therefore override the three values set here.
    start(std::move(options), [&](Preferences &preferences) {
        preferences.setOnboardingCompleted(true);
        preferences.setHasRatedApp(true);
        preferences.setFolderPaths({music});
        if (prepare)
            prepare(preferences);
    });
}

QString QuickRunSetup::makeMusicFolder() const
{
    const QString music = home() + QStringLiteral("/music");
    QDir().mkpath(music);
    return music;
}

void QuickRunSetup::qmlEngineAvailable(QQmlEngine *engine)
{
    m_holders->registerWithQml(*engine);
    m_probe->registerWithQml();
}

void QuickRunSetup::cleanupTestCase()
{
    // The probe refers to the holders, and these were built on the preferences, so users go before
    // what they use.
    m_probe.reset();
    m_holders.reset();
    m_preferences.reset();
}
