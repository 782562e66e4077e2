#include "core/Preferences.h"
#include "support/LibraryTestPeer.h"
#include "support/QuickHolders.h"
#include "support/SongFixtures.h"
#include "support/TestEnvironment.h"

#include <QQmlEngine>
#include <QtQuickTest>

#include <memory>

// The holders of a run over two songs the library shows from the start, so that the lists have rows.
class Setup : public QObject
{
    Q_OBJECT

public Q_SLOTS:
    void applicationAvailable()
    {
        QCoreApplication::setApplicationName(QStringLiteral("Lumetra"));
        Preferences::load();
        holders = std::make_unique<QuickHolders>(QuickHolders::Options{});
        LibraryProvider &library = holders->library();
        QVERIFY(QTest::qWaitFor([&library] { return library.libraryLoaded(); }));
        const SongList songs{
            SongFixtures::song(QStringLiteral("Alpha"), {QStringLiteral("A"), QStringLiteral("One"), QStringLiteral("Rock"), 61000}),
            SongFixtures::song(QStringLiteral("Bravo"), {QStringLiteral("B"), QStringLiteral("Two"), QStringLiteral("Jazz"), 5000})};
        LibraryTestPeer::allSongList(library) = songs;
        LibraryTestPeer::setLoaded(library, true, qint64(songs.size()));
        library._rebuildDerivedLists();
    }

    void qmlEngineAvailable(QQmlEngine *engine) { holders->registerWithQml(*engine); }
    void cleanupTestCase() { holders.reset(); }

private:
    TestEnvironment environment;
    std::unique_ptr<QuickHolders> holders;
};

QUICK_TEST_MAIN_WITH_SETUP(bindings, Setup)
#include "tst_bindings.moc"
