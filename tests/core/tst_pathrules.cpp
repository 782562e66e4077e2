/*
 * Turns path texts into comparable keys under Windows and POSIX rules, and checks folder
 * containment on those keys. Each _data table feeds its rows to the test function of the same
 * name, which picks a rule set by the row's flavor and compares the answer. The flavor comes from
 * the row and not from the platform, so one run covers both rule sets.
 */
#include "core/PathRules.h"
#include "support/TestEnvironment.h"

#include <QtTest>

class TestPathRules : public QObject
{
    Q_OBJECT

    static const PathRules &rules(const QString &flavor)
    {
        return flavor == u"windows" ? PathRules::windows() : PathRules::posix();
    }

private Q_SLOTS:
    void absoluteKey_data()
    {
        QTest::addColumn<QString>("flavor");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("key");
        QTest::newRow("win drive") << "windows" << "C:/Music//Rock/" << "c:\\music\\rock";
        QTest::newRow("win dots") << "windows" << "C:\\Music\\.\\a\\..\\b.mp3" << "c:\\music\\b.mp3";
        // A ".." at the root has nothing to remove and is dropped, so both steps vanish and only x
        // is left under c:\.
        QTest::newRow("win above root") << "windows" << "C:\\..\\..\\x" << "c:\\x";
        QTest::newRow("win root") << "windows" << "C:\\" << "c:\\";
        QTest::newRow("win unc") << "windows" << "\\\\Server\\Share\\Music\\" << "\\\\server\\share\\music";
        QTest::newRow("win relative") << "windows" << "Music\\a.mp3" << "";
        // An empty key means "not absolute". Dropping the "." step first would leave C:\Music,
        // which looks absolute, so the path has to be judged as it was written.
        QTest::newRow("win relative, a step reads as a drive") << "windows" << ".\\C:\\Music" << "";
        QTest::newRow("win drive relative") << "windows" << "C:Music" << "";
        QTest::newRow("win empty") << "windows" << "" << "";
        QTest::newRow("posix keeps case") << "posix" << "/Music//Rock/./" << "/Music/Rock";
        QTest::newRow("posix dots") << "posix" << "/music/a/../../etc/passwd" << "/etc/passwd";
        QTest::newRow("posix above root") << "posix" << "/../x" << "/x";
        QTest::newRow("posix root") << "posix" << "/" << "/";
        QTest::newRow("posix backslash is a name") << "posix" << "/music\\a" << "/music\\a";
        QTest::newRow("posix relative") << "posix" << "music/a" << "";
    }
    void absoluteKey()
    {
        QFETCH(QString, flavor);
        QFETCH(QString, path);
        QFETCH(QString, key);
        QCOMPARE(rules(flavor).absoluteKey(path), key);
    }

    void sameOrInside_data()
    {
        QTest::addColumn<QString>("flavor");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("inside");
        QTest::newRow("win inside, any case") << "windows" << "c:\\music\\sub\\b.flac" << "C:\\Music" << true;
        QTest::newRow("win the folder itself") << "windows" << "C:\\Music" << "C:\\Music\\" << true;
        // Comparing text prefixes is not enough: c:\musicals\c.mp3 begins with c:\music, but the
        // next character is "a" and not a separator.
        QTest::newRow("win prefix sibling") << "windows" << "C:\\Musicals\\c.mp3" << "C:\\Music" << false;
        // A root key already ends in its separator, so adding another before comparing would miss
        // c:\a.mp3.
        QTest::newRow("win root folder") << "windows" << "C:\\a.mp3" << "C:\\" << true;
        QTest::newRow("posix inside") << "posix" << "/music/sub/b.flac" << "/music" << true;
        QTest::newRow("posix other case") << "posix" << "/Music/b.flac" << "/music" << false;
        QTest::newRow("posix prefix sibling") << "posix" << "/musicals/c.mp3" << "/music" << false;
        QTest::newRow("posix root folder") << "posix" << "/a.mp3" << "/" << true;
    }
    void sameOrInside()
    {
        QFETCH(QString, flavor);
        QFETCH(QString, path);
        QFETCH(QString, folder);
        QFETCH(bool, inside);
        const PathRules &r = rules(flavor);
        QCOMPARE(r.isSameOrInside(r.absoluteKey(path), r.absoluteKey(folder)), inside);
    }
};

LUMETRA_TEST_MAIN_WITH(TestPathRules, QCoreApplication)
#include "tst_pathrules.moc"
