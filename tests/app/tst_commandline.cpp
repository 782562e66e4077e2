/*
 * Tests the command line at two levels. The parsing tests build a CommandLine in this process from
 * a list of arguments and check its answers and its error text. The others start the real binary
 * as a child process and judge it by exit code, output and error stream, with a test environment's
 * home in its process environment. The table-driven tests take their rows from the slot of the
 * same name ending in _data, which QTest runs first.
 */
#include "app/CommandLine.h"
#include "support/AppHome.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QProcess>
#include <QUrl>
#include <QtTest>

// Test columns are stored by metatype, so these two optionals must be declared before addColumn
// and QFETCH can carry them.
Q_DECLARE_METATYPE(std::optional<qint64>)
Q_DECLARE_METATYPE(std::optional<CommandLine::HolderStressRun>)

namespace {
struct Outcome
{
    // Stays -1 when the run crashed, hung or never started, so a failed launch cannot pass for
    // exit code 0.
    int exitCode = -1;
    QString output;
    QString errors;
};

// The real binary with no display and no platform chosen: what a user at a bare console gets.
Outcome runWithoutDisplay(const QStringList &arguments)
{
    TestEnvironment home;
    QProcessEnvironment environment = AppHome::environment(home.home());
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QLatin1String(name));
    QProcess app;
    app.setProcessEnvironment(environment);
    app.start(QStringLiteral(LUMETRA_APP_BINARY), arguments);
    // The limit is in milliseconds: a child that has not ended after one minute counts as failed.
    if (!app.waitForFinished(60000) || app.exitStatus() != QProcess::NormalExit)
        return {};
    return {app.exitCode(), QString::fromUtf8(app.readAllStandardOutput()), QString::fromUtf8(app.readAllStandardError())};
}
}

class TestCommandLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parses_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("failed");
        QTest::addColumn<bool>("help");
        QTest::addColumn<bool>("version");
        QTest::addColumn<bool>("probe");
        QTest::addColumn<bool>("floor");
        QTest::addColumn<std::optional<qint64>>("churn");
        // An empty optional stands for "not asked for", which the rows keep apart from a step of
        // 0.
        const std::optional<qint64> noChurn;
        QTest::newRow("nothing") << QStringList{} << false << false << false << false << false << noChurn;
        QTest::newRow("--help") << QStringList{"--help"} << false << true << false << false << false << noChurn;
        QTest::newRow("-h") << QStringList{"-h"} << false << true << false << false << false << noChurn;
        QTest::newRow("--version") << QStringList{"--version"} << false << false << true << false << false << noChurn;
        QTest::newRow("-v") << QStringList{"-v"} << false << false << true << false << false << noChurn;
        QTest::newRow("probe") << QStringList{"--startup-probe"} << false << false << false << true << false << noChurn;
        QTest::newRow("floor") << QStringList{"--startup-floor"} << false << false << false << false << true << noChurn;
        QTest::newRow("churn") << QStringList{"--save-churn=12"} << false << false << false << false << false << std::optional<qint64>(12);
        // 0 is a valid first step and must come back as a filled optional; the value may also
        // stand in an argument of its own.
        QTest::newRow("churn, value apart") << QStringList{"--save-churn", "0"} << false << false << false << false << false << std::optional<qint64>(0);
        QTest::newRow("churn not a number") << QStringList{"--save-churn=x"} << true << false << false << false << false << noChurn;
        QTest::newRow("churn below zero") << QStringList{"--save-churn=-3"} << true << false << false << false << false << noChurn;
        QTest::newRow("churn without value") << QStringList{"--save-churn"} << true << false << false << false << false << noChurn;
        QTest::newRow("unknown option") << QStringList{"--shuffle"} << true << false << false << false << false << noChurn;
        // The desktop entry's %U: files and links are not options.
        QTest::newRow("file links") << QStringList{"file:///music/a.flac", "/music/b.mp3"} << false << false << false << false << false << noChurn;
        // What follows --webEngineArgs belongs to the web engine: the port option is not reported
        // as unknown, and the -v behind it does not ask for the version, while the probe option
        // before it still counts.
        QTest::newRow("web engine's flags") << QStringList{"--startup-probe", "--webEngineArgs", "--remote-debugging-port=9222", "-v"}
                                            << false << false << false << true << false << noChurn;
        // Still among the arguments before the application takes them: a word, not -r -e -v …
        QTest::newRow("Qt's word option") << QStringList{"-reverse"} << true << false << false << false << false << noChurn;
    }

    void parses()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, failed);
        // The program's name comes first, as in argv; the row's arguments follow it.
        const CommandLine line(QStringList{QStringLiteral("lumetra")} + arguments);
        // The error text doubles as the failure flag: it is empty exactly when the row expects
        // success.
        QCOMPARE(!line.error().isEmpty(), failed);
        // QTEST compares with the current row's value in the named column, so these columns need
        // no QFETCH.
        QTEST(line.helpAsked(), "help");
        QTEST(line.versionAsked(), "version");
        QTEST(line.startupProbe(), "probe");
        QTEST(line.startupFloor(), "floor");
        QTEST(line.saveChurnFirstStep(), "churn");
    }

    void parsesHolderStress_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<std::optional<CommandLine::HolderStressRun>>("run");
        using Run = CommandLine::HolderStressRun;
        // A row with this empty optional expects no run and an error instead.
        const std::optional<Run> refused;
        QTest::newRow("length") << "300" << std::optional<Run>(Run{std::chrono::seconds(300), std::nullopt});
        // The part before the comma is the length in seconds, the part after it the seed: "20,42"
        // is 20 seconds with seed 42. Without a comma the seed stays empty.
        QTest::newRow("length and seed") << "20,42" << std::optional<Run>(Run{std::chrono::seconds(20), 42u});
        // 4294967295 is the largest unsigned 32-bit number; the row with 4294967296 lies one above
        // it and must be refused, not wrapped round to 0.
        QTest::newRow("largest seed") << "1,4294967295" << std::optional<Run>(Run{std::chrono::seconds(1), 4294967295u});
        QTest::newRow("zero seconds") << "0" << refused;
        QTest::newRow("negative") << "-5" << refused;
        QTest::newRow("not a number") << "long" << refused;
        QTest::newRow("seed too large") << "10,4294967296" << refused;
        QTest::newRow("negative seed") << "10,-1" << refused;
        QTest::newRow("empty seed") << "10," << refused;
        QTest::newRow("three parts") << "10,1,2" << refused;
        QTest::newRow("empty") << "" << refused;
    }

    // A refused value is an error naming it, never a run of some other length.
    void parsesHolderStress()
    {
        QFETCH(QString, value);
        QFETCH(std::optional<CommandLine::HolderStressRun>, run);
        const CommandLine line({QStringLiteral("lumetra"), QStringLiteral("--holder-stress=") + value});
        QCOMPARE(line.holderStress(), run);
        // Run and error exclude each other: a row gives one or the other, never both or neither.
        QCOMPARE(line.error().isEmpty(), run.has_value());
        if (!run)
            QVERIFY2(line.error().contains(u'\'' + value + u'\''), qPrintable(line.error()));
    }

    // Files among options keep their order; a relative one is the launch's, not the running app's.
    void filesBecomeUris()
    {
        const QString here = QDir::currentPath();
        const CommandLine line({QStringLiteral("lumetra"), QStringLiteral("b c.mp3"), QStringLiteral("--startup-probe"),
                                QStringLiteral("file:///music/a.flac"), QStringLiteral("/music/d.ogg")});
        QCOMPARE(line.error(), QString());
        // The relative name is joined to the current folder and percent-encoded, so "b c.mp3" ends
        // in "b%20c.mp3". The plain absolute path gains the file scheme, the ready link passes
        // unchanged, and the option between them leaves no entry.
        QCOMPARE(line.fileUris(), QStringList({QUrl::fromLocalFile(here + QStringLiteral("/b c.mp3")).toString(QUrl::FullyEncoded),
                                               QStringLiteral("file:///music/a.flac"), QStringLiteral("file:///music/d.ogg")}));
        QCOMPARE(CommandLine({QStringLiteral("lumetra"), QStringLiteral("--startup-probe")}).fileUris(), QStringList());
    }

    void helpListsOnlyWhatAUserMayPass()
    {
        const QString help = CommandLine(QStringList{QStringLiteral("lumetra")}).helpText();
        QVERIFY2(help.contains(QLatin1String("--help")) && help.contains(QLatin1String("--version")), qPrintable(help));
        // These options are accepted by the parser, as the rows above show, yet must not appear in
        // the help; the whole text is printed if one does.
        for (const char *hook : {"startup-probe", "startup-floor", "save-churn", "holder-stress"})
            QVERIFY2(!help.contains(QLatin1String(hook)), qPrintable(help));
    }

    void answersWithoutDisplay_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("start");
        // The line break is part of the expected start, so a version with anything after it would
        // not match.
        const QString version = QStringLiteral("Lumetra " LUMETRA_VERSION "\n");
        QTest::newRow("--version") << QStringList{"--version"} << version;
        // The -v must be found behind a toolkit option and its separate value. As the child has no
        // display, an answer with exit code 0 must not depend on xcb connecting to one.
        QTest::newRow("-v after Qt's option") << QStringList{"-platform", "xcb", "-v"} << version;
        QTest::newRow("--help") << QStringList{"--help"} << QStringLiteral("Usage: " LUMETRA_APP_BINARY " [options] [files...]\n");
    }

    void answersWithoutDisplay()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, start);
        const Outcome outcome = runWithoutDisplay(arguments);
        QCOMPARE(outcome.exitCode, 0);
        QVERIFY2(outcome.output.startsWith(start), qPrintable(outcome.output));
        // Nothing at all may reach the error stream, not even a toolkit warning about the absent
        // display.
        QCOMPARE(outcome.errors, QString());
    }

    void wrongOptionFailsWithAHint()
    {
        TestEnvironment home;
        QProcess app;
        app.setProcessEnvironment(AppHome::environment(home.home()));
        app.start(QStringLiteral(LUMETRA_APP_BINARY), {QStringLiteral("--shuffle")});
        QVERIFY(app.waitForFinished(60000));
        // 2 sets a wrong option apart from success; the error stream must also name the option
        // without its dashes and point to the help.
        QCOMPARE(app.exitCode(), 2);
        const QString errors = QString::fromUtf8(app.readAllStandardError());
        QVERIFY2(errors.contains(QLatin1String("'shuffle'")) && errors.contains(QLatin1String("lumetra --help")), qPrintable(errors));
        QCOMPARE(AppHome::logText(home.home()), QString()); // ended before touching the data
    }
};

// A core application is enough here, since the graphical program runs in processes of its own.
LUMETRA_TEST_MAIN_WITH(TestCommandLine, QCoreApplication)
#include "tst_commandline.moc"
