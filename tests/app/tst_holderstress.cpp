#include "app/HolderStress.h"
#include "playlists/PlaylistProvider.h"
#include "support/AppHome.h"
#include "support/AudioFixtures.h"
#include "support/FakeCatalogServer.h"
#include "support/SavedFiles.h"
#include "support/SoundServer.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QEventLoop>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <unistd.h>

namespace {
constexpr int kStressSeconds = 18;
// A launch under the sanitizers, beside other test programs, takes its time.
constexpr int kLaunchAllowanceMs = 180000;

// What the app reported, by the hook's lines.
struct Reports
{
    QHash<QString, int> actions; // by name
    int playing = 0;
    QSet<QString> madePlaylists; // made and not removed since
    std::optional<qint64> doneActions;
    qint64 rangesServed = 0;
};

Reports readReports(const QString &output)
{
    static const QRegularExpression line(QStringLiteral("^holder-stress: ([\\w-]+) ?(.*)$"), QRegularExpression::MultilineOption);
    static const QRegularExpression done(QStringLiteral("^(\\d+) actions, (\\d+) ranges served$"));
    Reports reports;
    for (auto it = line.globalMatch(output); it.hasNext();) {
        const auto match = it.next();
        const QString kind = match.captured(1);
        const QString detail = match.captured(2);
        if (kind == QLatin1String("playing")) {
            ++reports.playing;
        } else if (kind == QLatin1String("done")) {
            if (const auto counts = done.match(detail); counts.hasMatch()) {
                reports.doneActions = counts.captured(1).toLongLong();
                reports.rangesServed = counts.captured(2).toLongLong();
            }
        } else if (kind != QLatin1String("seed")) {
            ++reports.actions[kind];
            if (kind == QLatin1String("new-playlist"))
                reports.madePlaylists.insert(detail);
            else if (kind == QLatin1String("remove-playlist"))
                reports.madePlaylists.remove(detail);
        }
    }
    return reports;
}
}

// The real app acting at random on its holders while its songs play from its audio server, then
// quitting by itself. The long run under the sanitizers is bench/holder-stress.sh.
class TestHolderStress : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void endsCleanlyWithEveryFileReadable()
    {
        QTemporaryDir work;
        QVERIFY(work.isValid());
        const QString home = work.filePath(QStringLiteral("home"));
        const QString music = work.filePath(QStringLiteral("music"));
        QVERIFY(QDir().mkpath(music));
        SongList songs;
        // Long enough that seeks land inside; mixed formats, so the page decodes more than one.
        const QStringList fileNames{QStringLiteral("one.mp3"), QStringLiteral("two.ogg"), QStringLiteral("three.flac"),
                                QStringLiteral("four.mp3")};
        for (int i = 0; i < fileNames.size(); ++i) {
            auto song = std::make_shared<Song>();
            song->trackName = fileNames[i].section(u'.', 0, 0);
            song->artistNames = QStringLiteral("Stress Artist %1").arg(i % 2);
            song->albumName = QStringLiteral("Stress Album %1").arg(i % 2);
            song->trackDuration = 20000;
            song->path = QDir(music).filePath(fileNames[i]);
            QVERIFY(AudioFixtures::makeTone(song->path, 20.0, 330 + 110 * i));
            songs.push_back(song);
        }
        AppHome::prepare(home, music, songs);

        FakeCatalogServer catalog;
        catalog.answerEverySearch();
        QProcessEnvironment environment = AppHome::environment(home);
        environment.insert(QStringLiteral("LUMETRA_CATALOG_BASE"), catalog.base());
        environment.insert(QStringLiteral("LUMETRA_TOKEN_BASE"), catalog.base());
        SoundServer sound;
        const bool withSound = sound.start();
        if (withSound)
            environment.insert(QStringLiteral("PULSE_SERVER"), sound.address());
        else
            qWarning().noquote() << "No sound server, the page plays to no output:" << sound.error();

        const quint32 seed = QRandomGenerator::global()->generate();
        QProcess app;
        app.setProcessEnvironment(environment);
        // Its own process group, so that a run that hangs takes the web engine's processes with it.
        app.setChildProcessModifier([] { ::setpgid(0, 0); });
        app.start(QStringLiteral(LUMETRA_APP_BINARY), {QStringLiteral("--holder-stress=%1,%2").arg(kStressSeconds).arg(seed)});
        QVERIFY2(app.waitForStarted(), qPrintable(app.errorString()));
        if (!app.waitForFinished(kStressSeconds * 1000 + kLaunchAllowanceMs)) {
            ::kill(-pid_t(app.processId()), SIGKILL);
            app.waitForFinished();
            QFAIL(qPrintable(QStringLiteral("seed %1: the app did not quit by itself").arg(seed)));
        }
        const QString output = QString::fromUtf8(app.readAllStandardOutput());
        const QString errors = QString::fromUtf8(app.readAllStandardError());
        const QString context = QStringLiteral("seed %1\n%2\n%3").arg(seed).arg(errors.right(6000), output.right(3000));
        QVERIFY2(app.exitStatus() == QProcess::NormalExit && app.exitCode() == 0, qPrintable(context));

        const Reports reports = readReports(output);
        QVERIFY2(reports.doneActions, qPrintable(context));
        QStringList counts;
        for (auto it = reports.actions.cbegin(); it != reports.actions.cend(); ++it)
            counts.append(QStringLiteral("%1 %2").arg(it.key()).arg(it.value()));
        counts.sort();
        qInfo().noquote() << QStringLiteral("seed %1: %2 actions (%3), %4 starts heard, %5 ranges served")
                                 .arg(seed).arg(*reports.doneActions).arg(counts.join(QStringLiteral(", ")))
                                 .arg(reports.playing).arg(reports.rangesServed);
        for (const QString &action : HolderStress::actionNames())
            QVERIFY2(reports.actions.value(action) > 0, qPrintable(action + u'\n' + context));
        qint64 actionLines = 0;
        for (const int count : reports.actions)
            actionLines += count;
        QCOMPARE(actionLines, *reports.doneActions);
        // The page fetched from the audio server, and with a sound server it played too.
        QVERIFY2(reports.rangesServed > 0, qPrintable(context));
        if (withSound)
            QVERIFY2(reports.playing > 0, qPrintable(context));

        const SavedFiles files = SavedFiles::read(home);
        QVERIFY2(files.unreadable.isEmpty(), qPrintable(files.unreadable.join(u'\n') + u'\n' + context));
        // playlists.json, Lumetra.conf, library.db and the metadata cache at least.
        QVERIFY2(files.filesRead >= 4, qPrintable(QString::number(files.filesRead)));
        // Every playlist made and not removed reached the file, beside exactly one favourites list.
        QSet<QString> stored;
        int favorites = 0;
        for (const PlaylistPtr &playlist : files.playlists) {
            if (playlist->name == PlaylistProvider::favoritesName)
                ++favorites;
            else
                stored.insert(playlist->name);
        }
        QCOMPARE(favorites, 1);
        QCOMPARE(stored, reports.madePlaylists);
    }
};

LUMETRA_TEST_MAIN_WITH(TestHolderStress, QCoreApplication)
#include "tst_holderstress.moc"
