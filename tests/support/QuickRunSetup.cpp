/*
 * Carries a QML test from stored preferences to registered holders and back down. start() must
 * have run before the engine becomes available, because qmlEngineAvailable() uses the holders and
 * the probe unchecked.
 */
#include "support/QuickRunSetup.h"

#include "core/Preferences.h"

#include <QCoreApplication>
#include <QDir>

void QuickRunSetup::start(QuickHolders::Options options, const std::function<void()> &prepare)
{
    QCoreApplication::setApplicationName(QStringLiteral("Lumetra"));
    Preferences::load();
    if (prepare)
        prepare();
    // Built after `prepare`, so the holders start from the values it stored.
    m_holders = std::make_unique<QuickHolders>(std::move(options));
    m_probe = std::make_unique<QuickTestProbe>(*m_holders, home());
}

void QuickRunSetup::startInLibrary(const QString &music, QuickHolders::Options options,
                                   const std::function<void()> &prepare)
{
    // Capturing by reference is enough, as start() calls this before it returns. The caller's
    // `prepare` runs last and can override the values set here.
    start(std::move(options), [&] {
        Preferences::setOnboardingCompleted(true);
        Preferences::setHasRatedApp(true);
        Preferences::setFolderPaths({music});
        if (prepare)
            prepare();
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
    // The probe was built on a reference to the holders, so it goes first.
    m_probe.reset();
    m_holders.reset();
}
