/*
 * Runs one stress session of the real application from an empty work folder to a filled report.
 * Tagged tones and a prepared home are made first, then the fake catalog and the sound server,
 * whose addresses reach the app through its environment. While the app runs, an event loop on this
 * thread serves the catalog and waits for the exit or the time limit. Only after the process has
 * ended are its output streams parsed and its saved files read.
 */
#include "support/HolderStressLaunch.h"

#include "support/AppHome.h"
#include "support/AudioFixtures.h"
#include "support/FakeCatalogServer.h"
#include "support/SoundServer.h"
#include "support/TagWriter.h"

#include <QDir>
#include <QEventLoop>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>

#include <csignal>
#include <unistd.h>

namespace {
// A launch under the sanitizers, beside other programs, takes its time; so does the quit.
constexpr auto kLaunchAllowance = std::chrono::minutes(3);

// Builds the files before the database, because the songs are stored under their files' sizes and
// times. Returns false at the first folder, tone or tag that cannot be written.
bool makeLibrary(const QString &home, const QString &music)
{
    if (!QDir().mkpath(music))
        return false;
    SongList songs;
    // Long enough that seeks land inside; three formats, so the page decodes more than one.
    const QStringList fileNames{QStringLiteral("one.mp3"), QStringLiteral("two.ogg"), QStringLiteral("three.flac"),
                                QStringLiteral("four.mp3")};
    for (int i = 0; i < fileNames.size(); ++i) {
        auto song = std::make_shared<Song>();
        song->trackName = fileNames[i].section(u'.', 0, 0);
        // The remainder pairs the songs: "one" and "three" share artist and album 0 and carry
        // covers, "two" and "four" share artist and album 1 without them.
        song->artistNames = QStringLiteral("Stress Artist %1").arg(i % 2);
        song->albumName = QStringLiteral("Stress Album %1").arg(i % 2);
        // In milliseconds, matching the 20.0 seconds of the tone made below.
        song->trackDuration = 20000;
        song->path = QDir(music).filePath(fileNames[i]);
        // Tagged as stored, so a rescan that reads the tags again finds the same songs, and half
        // with a cover, so builds hand embedded art to the artwork caches too.
        TagWriter::Tags tags;
        tags.title = song->trackName;
        tags.artists = QStringList{*song->artistNames};
        tags.album = song->albumName;
        if (i % 2 == 0)
            tags.pictures = {{TagWriter::coverPicture(), true}};
        if (!AudioFixtures::makeTone(song->path, 20.0, 330 + 110 * i) || !TagWriter::write(song->path, tags))
            return false;
        songs.push_back(song);
    }
    AppHome::prepare(home, music, songs);
    return true;
}

// Expects both output texts to be set already. Lines are taken in the order printed, so a playlist
// made and later removed drops out of the set.
void readReports(HolderStressLaunch::Report &report)
{
    static const QRegularExpression line(QStringLiteral("^holder-stress: ([\\w-]+) ?(.*)$"), QRegularExpression::MultilineOption);
    static const QRegularExpression done(QStringLiteral("^(\\d+) actions, (\\d+) ranges served$"));
    for (auto it = line.globalMatch(report.output); it.hasNext();) {
        const auto match = it.next();
        const QString kind = match.captured(1);
        const QString detail = match.captured(2);
        if (kind == QLatin1String("playing")) {
            ++report.startsHeard;
        } else if (kind == QLatin1String("done")) {
            // A detail of "120 actions, 45 ranges served" gives 120 and 45. Without such a line
            // doneActions stays empty, which differs from a reported 0.
            if (const auto counts = done.match(detail); counts.hasMatch()) {
                report.doneActions = counts.captured(1).toLongLong();
                report.rangesServed = counts.captured(2).toLongLong();
            }
        } else if (kind != QLatin1String("seed")) {
            // Any other kind counts as an action under its own name, so a new one needs no change
            // here.
            ++report.actions[kind];
            if (kind == QLatin1String("new-playlist"))
                report.madePlaylists.insert(detail);
            else if (kind == QLatin1String("remove-playlist"))
                report.madePlaylists.remove(detail);
        }
    }
    static const QRegularExpression summary(QStringLiteral("^SUMMARY: \\w+Sanitizer"), QRegularExpression::MultilineOption);
    for (auto it = summary.globalMatch(report.errors); it.hasNext(); it.next())
        ++report.sanitizerReports;
}
}

QString HolderStressLaunch::Report::context(quint32 seed) const
{
    // The two texts go in through one arg call, so a "%3" inside the error text is not taken for a
    // placeholder.
    return QStringLiteral("seed %1\n%2\n%3").arg(seed).arg(errors.right(6000), output.right(3000));
}

HolderStressLaunch::Report HolderStressLaunch::run(const Options &options)
{
    Report report;
    // Whatever an earlier run left in the work folder is deleted, so the folder must hold nothing
    // worth keeping.
    QDir(options.workFolder).removeRecursively();
    const QDir work(options.workFolder);
    const QString home = work.filePath(QStringLiteral("home"));
    if (!makeLibrary(home, work.filePath(QStringLiteral("music")))) {
        report.errors = QStringLiteral("cannot make the library's songs");
        return report;
    }
    FakeCatalogServer catalog;
    catalog.answerEverySearch();
    QProcessEnvironment environment = AppHome::environment(home);
    environment.insert(QStringLiteral("LUMETRA_CATALOG_BASE"), catalog.base());
    environment.insert(QStringLiteral("LUMETRA_TOKEN_BASE"), catalog.base());
    SoundServer sound;
    report.withSound = sound.start();
    if (report.withSound)
        environment.insert(QStringLiteral("PULSE_SERVER"), sound.address());

    // Declared after the catalog and the sound server, and so destroyed before them.
    QProcess app;
    app.setProcessEnvironment(environment);
    // Its own process group, so that a run that hangs takes the web engine's processes with it.
    app.setChildProcessModifier([] { ::setpgid(0, 0); });
    // The default length with seed 7 is passed as "--holder-stress=18,7".
    app.start(QStringLiteral(LUMETRA_APP_BINARY),
              {QStringLiteral("--holder-stress=%1,%2").arg(options.length.count()).arg(options.seed)});
    if (!app.waitForStarted()) {
        report.errors = app.errorString();
        return report;
    }
    // An event loop, not waitForFinished: the fake catalog answers on this thread.
    QEventLoop loop;
    // With the default length the limit is 18 seconds plus 3 minutes, 198 seconds in all.
    QTimer::singleShot(options.length + kLaunchAllowance, &loop, &QEventLoop::quit);
    QObject::connect(&app, &QProcess::finished, &loop, &QEventLoop::quit);
    loop.exec();
    // The loop ends on the exit or on the limit, and the process state tells which it was.
    report.quitByItself = app.state() == QProcess::NotRunning;
    // The negative id addresses the whole process group set up at the start. A killed run then
    // also reports that it did not exit normally.
    if (!report.quitByItself) {
        ::kill(-pid_t(app.processId()), SIGKILL);
        app.waitForFinished();
    }
    report.exitedNormally = app.exitStatus() == QProcess::NormalExit;
    report.exitCode = app.exitCode();
    report.output = QString::fromUtf8(app.readAllStandardOutput());
    report.errors = QString::fromUtf8(app.readAllStandardError());
    readReports(report);
    report.files = SavedFiles::read(home);
    return report;
}
