#include "support/AudioFixtures.h"
#include "support/QuickRunSetup.h"

#include <QtQuickTest>
#include <QtWebEngineQuick>

// The library screen on the real web engine, over a library of one 20 s tone, not yet built.
class Setup : public QuickRunSetup
{
    Q_OBJECT

public:
    Setup()
    {
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        QtWebEngineQuick::initialize();
    }

public Q_SLOTS:
    void applicationAvailable()
    {
        const QString music = makeMusicFolder();
        if (!AudioFixtures::makeTone(music + QStringLiteral("/tone.mp3"), 20.0))
            qFatal("The test's track could not be made");
        QuickHolders::Options options;
        options.realPlayerPage = true;
        startInLibrary(music, std::move(options));
    }
};

QUICK_TEST_MAIN_WITH_SETUP(playingbar_e2e, Setup)
#include "tst_playingbar_e2e.moc"
