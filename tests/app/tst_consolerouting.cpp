/*
 * Tests where a Qt log message goes and in what form. The first test asks the routing functions
 * directly, one row per kind of message. The second installs the real message handler and reads
 * the log file back, so the order of its steps is what it tests: install, log, open the log, log,
 * close, log again. The last checks which flags are added to the web engine's environment
 * variable.
 */
#include "app/ConsoleRouting.h"
#include "core/AppLogger.h"
#include "core/AppPaths.h"
#include "core/ErrorLines.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QLoggingCategory>
#include <QtTest>

// Carries the web engine's category name, so the test can log a line as the engine would.
Q_LOGGING_CATEGORY(engineContext, "qt.webenginecontext")

class TestConsoleRouting : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Only what a user needs reaches the console; the log gets every line.
    void destination_data()
    {
        // The message type travels as an int and is cast back in the test, so the column needs no
        // metatype of its own.
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("category");
        QTest::addColumn<bool>("console");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("error");
        QTest::newRow("operational line") << int(QtDebugMsg) << QByteArray("default") << false
                                          << QStringLiteral("line") << QString();
        QTest::newRow("engine start-up") << int(QtInfoMsg) << QByteArray("qt.webenginecontext") << false
                                         << QStringLiteral("qt.webenginecontext: line") << QString();
        // For toolkit lines of warning level and above the message becomes a fixed title and the
        // original text moves to the error field; lines below that level keep their text as the
        // message.
        QTest::newRow("toolkit warning") << int(QtWarningMsg) << QByteArray("default") << false
                                         << QStringLiteral("Toolkit error") << QStringLiteral("line");
        QTest::newRow("QML warning") << int(QtWarningMsg) << QByteArray("qml") << false
                                     << QStringLiteral("Toolkit error") << QStringLiteral("line");
        QTest::newRow("toolkit critical") << int(QtCriticalMsg) << QByteArray("qt.qpa.xcb") << true
                                          << QStringLiteral("Toolkit error") << QStringLiteral("line");
        QTest::newRow("fatal") << int(QtFatalMsg) << QByteArray("default") << true
                               << QStringLiteral("Toolkit error") << QStringLiteral("line");
        // Same level as the two toolkit warnings above, yet shown on the console and kept as the
        // message: here the category decides, not the level.
        QTest::newRow("our error line") << int(QtWarningMsg) << QByteArray("lumetra.errors") << true
                                        << QStringLiteral("line") << QString();
    }
    void destination()
    {
        QFETCH(int, type);
        QFETCH(QByteArray, category);
        QFETCH(bool, console);
        QFETCH(QString, message);
        QFETCH(QString, error);
        const auto msgType = QtMsgType(type);
        QCOMPARE(ConsoleRouting::showsOnConsole(msgType, category.constData()), console);
        const ConsoleRouting::LogEntry expected{message, error, {}};
        QCOMPARE(ConsoleRouting::logEntry(msgType, category.constData(), QStringLiteral("line")), expected);
    }

    // Lines from before the log opened are written once it is open, in their order, then lines go
    // straight in.
    void linesWaitForTheLog()
    {
        ConsoleRouting::install();
        qWarning("QStandardPaths: XDG_RUNTIME_DIR not set");
        qCInfo(engineContext, "GL Type: desktop");
        // Installing the handler and logging two lines must not create the file; both lines have
        // to be held until a log is there.
        QVERIFY(!QFile::exists(logPath()));

        {
            AppLogger log;
            // The route lives as long as this block. It is declared after the log and so is
            // destroyed before it, which keeps the route from outliving the logger it refers to.
            const ConsoleRouting::LogRoute route(log);
            qCWarning(lumetraErrors, "Failed to save playlists: disk full");
        }
        qCWarning(lumetraErrors, "After the log: dropped");
        // Null brings back Qt's default handler, so later tests in this process do not log through
        // the routing.
        qInstallMessageHandler(nullptr);

        QFile log(logPath());
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
        // The logger's own first line, the two held lines and the one logged while the route
        // stood; the line sent after the block would make five.
        QCOMPARE(lines.size(), 4);
        // Just the end of a line is compared, which leaves open what the logger writes before the
        // text.
        QVERIFY(lines[0].endsWith(QStringLiteral(" Logger initialized")));
        QVERIFY(lines[1].endsWith(QStringLiteral(" Toolkit error | error: QStandardPaths: XDG_RUNTIME_DIR not set")));
        QVERIFY(lines[2].endsWith(QStringLiteral(" qt.webenginecontext: GL Type: desktop")));
        QVERIFY(lines[3].endsWith(QStringLiteral(" Failed to save playlists: disk full")));
    }

    // Chromium's own logging keeps to fatal lines and its rendering off the GPU, unless asked otherwise.
    void webEngineFlags_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("none") << QByteArray() << QByteArray("--log-level=3 --disable-gpu");
        QTest::newRow("others kept") << QByteArray("--mute-audio") << QByteArray("--mute-audio --log-level=3 --disable-gpu");
        // A flag already given is neither repeated nor overridden: the level stays 0 and only the
        // missing GPU flag is appended.
        QTest::newRow("level asked for") << QByteArray("--enable-logging --log-level=0")
                                         << QByteArray("--enable-logging --log-level=0 --disable-gpu");
        // A flag that asks for the GPU suppresses --disable-gpu, though its name differs; the log
        // level is still added.
        QTest::newRow("GPU asked for") << QByteArray("--ignore-gpu-blocklist") << QByteArray("--ignore-gpu-blocklist --log-level=3");
    }
    void webEngineFlags()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        // Set anew for each row, because the call below changes the variable of the whole process.
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", before);
        ConsoleRouting::configureWebEngine();
        QCOMPARE(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"), after);
    }

private:
    static QString logPath() { return AppPaths::applicationSupport() + QStringLiteral("/logs/app.log"); }
};

LUMETRA_TEST_MAIN_WITH(TestConsoleRouting, QCoreApplication)
#include "tst_consolerouting.moc"
