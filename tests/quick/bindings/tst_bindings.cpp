#include "support/QuickRunSetup.h"
#include "support/SongFixtures.h"

#include <QtQuickTest>

// The holders of a run over two songs the library shows from the start, so that the lists have rows.
class Setup : public QuickRunSetup
{
    Q_OBJECT

public Q_SLOTS:
    void applicationAvailable()
    {
        start({});
        LibraryProvider &library = holders().library();
        QVERIFY(QTest::qWaitFor([&library] { return library.libraryLoaded(); }));
        const SongList songs{
            SongFixtures::song(QStringLiteral("Alpha"), {QStringLiteral("A"), QStringLiteral("One"), QStringLiteral("Rock"), 61000}),
            SongFixtures::song(QStringLiteral("Bravo"), {QStringLiteral("B"), QStringLiteral("Two"), QStringLiteral("Jazz"), 5000})};
        library.replaceSongs(songs);
    }
};

QUICK_TEST_MAIN_WITH_SETUP(bindings, Setup)
#include "tst_bindings.moc"
