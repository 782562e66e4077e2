#include "app/Composition.h"
#include "core/Preferences.h"
#include "library/LibraryProvider.h"
#include "support/RecordingUrlLauncher.h"
#include "support/TestEnvironment.h"
#include "support/TestHolders.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QtTest>

#include <memory>

// The composition root hands the views of every engine the holders of the one run.
class TestComposition : public QObject
{
    Q_OBJECT

    Preferences preferences; // outlives the holders
    RecordingUrlLauncher launcher;
    ScriptedWebView *page = nullptr;
    std::unique_ptr<Composition> holders;

    // The singleton `name` as the views of `engine` reach it.
    static QObject *reached(QQmlEngine &engine, const QString &name)
    {
        QQmlComponent component(&engine);
        component.setData(QStringLiteral("import QtQml\nimport Lumetra\nQtObject { property QtObject holder: %1 }")
                              .arg(name)
                              .toUtf8(),
                          QUrl());
        const std::unique_ptr<QObject> object(component.create());
        if (!object)
            qWarning().noquote() << component.errorString();
        return object ? object->property("holder").value<QObject *>() : nullptr;
    }

private Q_SLOTS:
    // The run goes only after the library's load ended, as the app's does: a load cut off before
    // its first turn would be left waiting, its frames never freed.
    void initTestCase()
    {
        holders = std::make_unique<Composition>(preferences, TestHolders::scriptedRun(page, launcher));
        QTRY_VERIFY(holders->library().libraryLoaded());
    }
    void cleanupTestCase() { holders.reset(); }

    void everyHolderReachesTheViews_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *name : {"LibraryProvider", "PlayerProvider", "PlaylistProvider", "ThemeProvider", "TimerProvider",
                                 "WindowControl", "MenuProvider", "AppInfo", "SearchProvider", "OnboardingCoordinator",
                                 "PlaylistActions", "SongActions", "LibraryActions", "ListModels", "Routes"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    // Each engine gets the same object, and destroying an engine leaves it to the run.
    void everyHolderReachesTheViews()
    {
        QFETCH(QString, name);
        QPointer<QObject> first;
        {
            QQmlEngine engine;
            holders->attachTo(engine);
            first = reached(engine, name);
            QVERIFY(first);
        }
        QVERIFY2(first, "the engine deleted a holder of the run");
        QQmlEngine engine;
        holders->attachTo(engine);
        QCOMPARE(reached(engine, name), first.data());
    }
};

LUMETRA_TEST_MAIN(TestComposition)
#include "tst_composition.moc"
