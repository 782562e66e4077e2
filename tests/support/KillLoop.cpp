/*
 * Session lays out a work folder once, then starts, kills and inspects the application round after
 * round. The application's output lines become time-stamped reports, held by the session across
 * rounds. After a kill, inspect() compares them with what SavedFiles reads from disk, and settle()
 * decides whether a report stays, is forgotten or counts as a loss. The event loop in runOnce()
 * also drives the timer that adds and removes songs, so the music folder does not change while a
 * killed run is being inspected.
 */
#include "support/KillLoop.h"

#include "app/SaveChurn.h"
#include "records/Playlist.h"
#include "support/AppHome.h"
#include "support/AudioFixtures.h"
#include "support/FakeCatalogServer.h"
#include "support/SavedFiles.h"
#include "support/TagWriter.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>

#include <csignal>
#include <optional>
#include <unistd.h>
#include <variant>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;
// What was reported this long before a kill must be on disk.
constexpr auto kGrace = std::chrono::seconds(2);
// Numbered 1 to 6 and never removed here, so a run finds songs in the library even before the
// first churn song lands.
constexpr int kSeedSongs = 6;
// Adding churn-4 removes churn-0, adding churn-5 removes churn-1, and so on; the first four
// additions remove nothing.
constexpr int kChurnSongsKept = 4;

template<typename Value>
struct Reported
{
    // The arrival time in this process. It cannot be earlier than the moment the application wrote
    // the line, so a report may look younger than it is, but not older.
    Clock::time_point at;
    Value value;
};

// Holds the state of one KillLoop::run(). The report lists outlive the single runs because what
// was on disk after one kill must still be there after the next.
class Session
{
public:
    explicit Session(const KillLoop::Options &options) : m_options(options) {}

    KillLoop::Report run()
    {
        // A failed preparation leaves a fault under kill number 0, and then no application is
        // started.
        prepare();
        if (!m_report.faults.isEmpty())
            return m_report;
        QTimer songTimer;
        // Rearmed by hand after each song, so that every gap is drawn anew and counts from the end
        // of the file work.
        songTimer.setSingleShot(true);
        QObject::connect(&songTimer, &QTimer::timeout, &songTimer, [this, &songTimer] {
            addChurnSong();
            songTimer.start(randomMs(2500, 4000));
        });
        songTimer.start(randomMs(2500, 4000));
        for (int kill = 1; kill <= m_options.kills; ++kill)
            runOnce(kill);
        return m_report;
    }

private:
    // Both ends are possible results: bounded() excludes its upper limit, hence the + 1.
    // randomMs(2500, 4000) can return 4000.
    static int randomMs(int lowest, int highest) { return QRandomGenerator::global()->bounded(lowest, highest + 1); }

    QString home() const { return m_work.filePath(QStringLiteral("home")); }
    QString music() const { return m_work.filePath(QStringLiteral("music")); }

    void fault(int kill, const QString &text) { m_report.faults.append(QStringLiteral("kill %1: %2").arg(kill).arg(text)); }

    void prepare()
    {
        // Songs left by an earlier session would block new ones of the same name, since
        // QFile::rename() does not overwrite its target.
        QDir(m_options.workFolder).removeRecursively();
        m_work = QDir(m_options.workFolder);
        QDir().mkpath(music());
        QDir().mkpath(m_work.filePath(QStringLiteral("staging")));
        m_template = m_work.filePath(QStringLiteral("template.mp3"));
        if (!AudioFixtures::makeTone(m_template, 1.0)) {
            fault(0, QStringLiteral("cannot make the template song"));
            return;
        }
        for (int seed = 1; seed <= kSeedSongs; ++seed)
            putSong(QStringLiteral("seed-%1.mp3").arg(seed), QStringLiteral("Seed %1").arg(seed), seed % 2 == 0);
        AppHome::prepareWithTracks(home(), music(), {});
        m_catalog.answerEverySearch();
    }

    // Tags a copy of the template and moves it into the library whole, as a download would land.
    void putSong(const QString &fileName, const QString &label, bool withCover)
    {
        const QString staged = m_work.filePath(QStringLiteral("staging/") + fileName);
        // QFile::copy() fails on an existing target, so a leftover staged copy has to go first.
        QFile::remove(staged);
        QFile::copy(m_template, staged);
        TagWriter::Tags tags;
        tags.title = label;
        tags.artists = {label + QStringLiteral(" Artist")};
        tags.album = label + QStringLiteral(" Album");
        if (withCover)
            tags.pictures = {{TagWriter::coverPicture(), true}};
        TagWriter::write(staged, tags);
        QFile::rename(staged, QDir(music()).filePath(fileName));
    }

    void addChurnSong()
    {
        const qint64 song = m_nextSong++;
        putSong(QStringLiteral("churn-%1.mp3").arg(song), QStringLiteral("Churn %1").arg(song), song % 2 == 0);
        ++m_report.songsAdded;
        if (song >= kChurnSongsKept) {
            const QString gone = QStringLiteral("churn-%1.mp3").arg(song - kChurnSongsKept);
            QFile::remove(QDir(music()).filePath(gone));
            // inspect() uses this entry to excuse a song that the last reported build held but
            // whose file has since gone.
            m_removedSongs.insert(gone, Clock::now());
        }
    }

    // One round: start, let live for a random time, kill, inspect. A run that does not start or
    // ends by itself becomes a fault and is not inspected.
    void runOnce(int kill)
    {
        QProcess app;
        app.setProgram(QStringLiteral(LUMETRA_APP_BINARY));
        // The step numbering continues over runs: after a reported step 7 the next run gets 8, so
        // the highest playlist number on disk can be compared with steps of earlier runs.
        app.setArguments({QStringLiteral("--save-churn=%1").arg(m_nextStep)});
        QProcessEnvironment environment = AppHome::environment(home());
        environment.insert(QStringLiteral("LUMETRA_CATALOG_BASE"), m_catalog.base());
        environment.insert(QStringLiteral("LUMETRA_TOKEN_BASE"), m_catalog.base());
        app.setProcessEnvironment(environment);
        // Its own process group, so that the kill takes the web engine's processes with it.
        app.setChildProcessModifier([] { ::setpgid(0, 0); });
        // QProcess truncates this file at each start, so it holds the errors of the latest run
        // only.
        app.setStandardErrorFile(m_work.filePath(QStringLiteral("app-stderr.txt")));
        QObject::connect(&app, &QProcess::readyReadStandardOutput, &app, [this, &app] { readReports(app); });
        app.start();
        if (!app.waitForStarted()) {
            fault(kill, QStringLiteral("the app did not start: ") + app.errorString());
            return;
        }
        // Whichever comes first ends the loop, the drawn lifetime or the application's own exit;
        // the process state tells them apart afterwards.
        QEventLoop loop;
        QTimer::singleShot(randomMs(int(m_options.shortestLife.count()), int(m_options.longestLife.count())), &loop,
                           &QEventLoop::quit);
        QObject::connect(&app, &QProcess::finished, &loop, &QEventLoop::quit);
        loop.exec();
        // Reports of such a run stay in the lists and are checked after the next kill.
        if (app.state() == QProcess::NotRunning) {
            ++m_report.earlyExits;
            fault(kill, QStringLiteral("the app ended by itself with status %1; its errors are in app-stderr.txt").arg(app.exitCode()));
            return;
        }
        // Taken before the signal, so that output still drained by waitForFinished() is stamped
        // later than this and falls within the grace.
        const Clock::time_point killedAt = Clock::now();
        ::kill(-pid_t(app.processId()), SIGKILL);
        app.waitForFinished(10000);
        ++m_report.kills;
        inspect(kill, killedAt);
    }

    // Turns each complete line such as "save-churn: step 12" into kind "step" and value "12";
    // other output and unknown kinds are passed over.
    void readReports(QProcess &app)
    {
        static const QRegularExpression line(QStringLiteral("^save-churn: (\\w+) ?(.*)$"));
        // A line the kill cut off before its line end stays in the buffer and never becomes a
        // report.
        while (app.canReadLine()) {
            const auto match = line.match(QString::fromUtf8(app.readLine()).trimmed());
            if (!match.hasMatch())
                continue;
            const Clock::time_point now = Clock::now();
            const QString kind = match.captured(1);
            const QString value = match.captured(2);
            if (kind == QLatin1String("started")) {
                m_starts.push_back({now, {}});
                ++m_report.runsStarted;
            } else if (kind == QLatin1String("step")) {
                const qint64 step = value.toLongLong();
                m_steps.push_back({now, step});
                // max() keeps the number from falling back if a lower step is reported later.
                m_nextStep = std::max(m_nextStep, step + 1);
                ++m_report.steps;
            } else if (kind == QLatin1String("library")) {
                // A build without songs gives an empty list, which the check in inspect() accepts
                // on any disk state.
                m_libraries.push_back({now, value.split(u',', Qt::SkipEmptyParts)});
                ++m_report.builds;
            } else if (kind == QLatin1String("artwork")) {
                m_artworks.push_back({now, value});
                ++m_report.artworkFinds;
            } else if (kind == QLatin1String("artist")) {
                m_artists.push_back({now, value});
                ++m_report.artworkFinds;
            }
        }
    }

    // What a killed run left on disk, and what of it did not read.
    struct Disk
    {
        SavedFiles files;
        // Starts below 0 because step numbers begin at 0: with no churn playlist on disk, even
        // step 0 must count as missing.
        qint64 newestPlaylist = -1; // the highest n of the playlists "Churn n"
        qint64 launches = 0;
        SaveChurn::StepSettings settings{};
    };

    // Reduces the saved files to the values the checks compare. Preferences that are absent read
    // as 0 or false.
    Disk readDisk() const
    {
        Disk disk{SavedFiles::read(home())};
        static const QRegularExpression churnName(QStringLiteral("^Churn (\\d+)$"));
        for (const PlaylistPtr &playlist : disk.files.playlists) {
            if (const auto match = churnName.match(playlist->name); match.hasMatch())
                disk.newestPlaylist = std::max(disk.newestPlaylist, match.captured(1).toLongLong());
        }
        const QVariantMap &preferences = disk.files.preferences;
        disk.launches = preferences.value(QStringLiteral("appOpenCount")).toLongLong();
        disk.settings = {preferences.value(QStringLiteral("playMode")).toInt(), preferences.value(QStringLiteral("isDarkmode")).toBool(),
                         preferences.value(QStringLiteral("isListView")).toBool()};
        return disk;
    }

    // A report is kept when it reached the disk. One made within the grace before the kill may be
    // lost: it is forgotten, so that later kills are not blamed for it. One made before is a loss.
    template<typename Value, typename Kept>
    void settle(std::vector<Reported<Value>> &reports, Clock::time_point deadline, Kept kept, QStringList &lost,
                const QString &what, Clock::time_point killedAt, bool onlyNewest = false)
    {
        // Stays unset when every report lies within the grace; then no index equals it and nothing
        // is blamed.
        std::optional<size_t> newest;
        for (size_t i = 0; i < reports.size(); ++i) {
            if (reports[i].at <= deadline)
                newest = i;
        }
        std::vector<Reported<Value>> remaining;
        for (size_t i = 0; i < reports.size(); ++i) {
            const Reported<Value> &report = reports[i];
            // Called exactly once per report, oldest first; the launch check counts its calls and
            // depends on that.
            if (!kept(report.value)) {
                // With a kill at 10.0 s the deadline is 8.0 s: a missing report from 8.5 s is
                // dropped here, one from 7.0 s is listed as reported 3000 ms before the kill.
                if (report.at > deadline)
                    continue;
                // With onlyNewest, older missing reports are not blamed, because newer state may
                // have replaced what they described.
                if (!onlyNewest || i == newest)
                    lost.append(QStringLiteral("%1 %2 (reported %3 ms before the kill)").arg(what, describe(report.value))
                                    .arg(std::chrono::duration_cast<std::chrono::milliseconds>(killedAt - report.at).count()));
            }
            // Reports found on disk stay too, so that a later kill which destroys them is noticed.
            remaining.push_back(report);
        }
        reports = std::move(remaining);
    }

    // Starts carry no value, but settle() needs a describe() for every report type it is used
    // with.
    static QString describe(std::monostate) { return {}; }
    static QString describe(qint64 value) { return QString::number(value); }
    static QString describe(const QString &value) { return value; }
    static QString describe(const QStringList &value) { return value.join(u','); }

    // The checks after one kill: every file reads, and what was reported before the grace is there.
    void inspect(int kill, Clock::time_point killedAt)
    {
        const Clock::time_point deadline = killedAt - kGrace;
        const Disk disk = readDisk();
        QStringList lost;

        // A step is kept when a playlist of that number or a higher one exists and the settings on
        // disk match that step or a later one.
        settle(m_steps, deadline, [&disk, this](qint64 step) {
            bool settingsFit = false;
            // The range includes m_nextStep itself, the step after the highest reported: it may
            // have been saved just before the kill without its report getting out.
            for (qint64 later = step; later <= m_nextStep && !settingsFit; ++later) {
                const SaveChurn::StepSettings settings = SaveChurn::stepSettings(later);
                settingsFit = settings.playMode == disk.settings.playMode && settings.darkMode == disk.settings.darkMode
                              && settings.listView == disk.settings.listView;
            }
            return disk.newestPlaylist >= step && settingsFit;
        }, lost, QStringLiteral("playlist and settings of step"), killedAt, true);

        // The nth remembered start needs a stored count of at least n. If three starts are listed
        // and the disk says 2, a third start within the grace is forgotten; the next run's start
        // is then third again and needs 3, so list and count stay in line.
        qint64 launch = 0;
        settle(m_starts, deadline, [&disk, &launch](std::monostate) { return ++launch <= disk.launches; }, lost,
               QStringLiteral("launch count"), killedAt);

        // The database and the metadata cache hold every song of the last build, unless its file went.
        settle(m_libraries, deadline, [&disk, killedAt, this](const QStringList &songs) {
            // A song must be in both the database and the cache; being in one of them is a loss.
            return std::all_of(songs.cbegin(), songs.cend(), [&](const QString &song) {
                const auto removed = m_removedSongs.constFind(song);
                return (removed != m_removedSongs.cend() && *removed < killedAt)
                       || (disk.files.databaseSongs.contains(song) && disk.files.cachedSongs.contains(song));
            });
        }, lost, QStringLiteral("database rows and metadata cache entries of the build holding"), killedAt, true);

        // The artwork caches keep every find.
        settle(m_artworks, deadline, [&disk](const QString &key) { return disk.files.artworkKeys.contains(key); }, lost,
               QStringLiteral("artworks.json entry"), killedAt);
        settle(m_artists, deadline, [&disk](const QString &key) { return disk.files.artistKeys.contains(key); }, lost,
               QStringLiteral("artistImages.json entry"), killedAt);

        // Counted apart from losses, and one kill can count as both: a playlists file that does
        // not parse also leaves no playlist for the step check to find.
        if (!disk.files.unreadable.isEmpty()) {
            ++m_report.killsWithBadFile;
            fault(kill, QStringLiteral("unreadable: ") + disk.files.unreadable.join(QStringLiteral("; ")));
        }
        if (!lost.isEmpty()) {
            ++m_report.killsWithLoss;
            fault(kill, QStringLiteral("missing: ") + lost.join(QStringLiteral("; ")));
        }
    }

    const KillLoop::Options m_options;
    KillLoop::Report m_report;
    QDir m_work;
    QString m_template;
    // Lives as long as the session, so all runs talk to the same address.
    FakeCatalogServer m_catalog;
    qint64 m_nextStep = 0;
    qint64 m_nextSong = 0;
    QHash<QString, Clock::time_point> m_removedSongs; // file name → when it left the folder
    // These lists are filled by readReports() and thinned only by settle().
    std::vector<Reported<std::monostate>> m_starts;
    std::vector<Reported<qint64>> m_steps;
    std::vector<Reported<QStringList>> m_libraries;
    std::vector<Reported<QString>> m_artworks;
    std::vector<Reported<QString>> m_artists;
};
}

KillLoop::Report KillLoop::run(const Options &options)
{
    return Session(options).run();
}
