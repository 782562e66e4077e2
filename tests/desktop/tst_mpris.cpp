/*
 * Starts the real application with a prepared home folder and library, then controls it over D-Bus
 * and checks what it reports and announces. Requests go out through playerctl, or as hand-made
 * D-Bus messages where playerctl does not fit; signals from the player are collected in two lists
 * for the whole run. One application process serves all cases, so they depend on their order: the
 * transport case leaves the first song paused, and the cases after it count on that. Blocking
 * playerctl calls do not run this test's event loop, so signals are checked with retries.
 */
#include "playback/PlayerTiming.h"
#include "support/AppHome.h"
#include "support/AudioFixtures.h"
#include "support/TestEnvironment.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QImage>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <csignal>

// The real application binary, offscreen, on the private session bus this test runs under, driven
// by the real playerctl.
class TestMpris : public QObject
{
    Q_OBJECT

public:
    // Records the player's PropertiesChanged and Seeked signals.
    Q_SLOT void onPropertiesChanged(const QString &interface, const QVariantMap &changed, const QStringList &)
    {
        // The same signal also reports changes of other interfaces on this object, which are left
        // out.
        if (interface == QLatin1String("org.mpris.MediaPlayer2.Player"))
            m_changes.append(changed);
    }
    Q_SLOT void onSeeked(qlonglong position) { m_seeks.append(position); }

private:
    static QString playerctl(const QStringList &arguments)
    {
        QProcess client;
        client.start(QStringLiteral("playerctl"), QStringList{QStringLiteral("--player=lumetra")} + arguments);
        // Also false when playerctl cannot be started, so a missing tool shows up as this text in
        // a comparison and not as an empty answer.
        if (!client.waitForFinished(10000))
            return QStringLiteral("<no answer>");
        return QString::fromUtf8(client.readAllStandardOutput()).trimmed();
    }
    // playerctl speaks in seconds here, while the D-Bus interface counts in microseconds.
    static double positionSeconds() { return playerctl({QStringLiteral("position")}).toDouble(); }
    bool announced(const QString &property, const QVariant &value) const
    {
        // Looks through the changes of the whole run, so it tells that a value was announced at
        // some time, not that it was the latest. A change without the property yields an invalid
        // variant, which matches none of the values asked for.
        return std::any_of(m_changes.cbegin(), m_changes.cend(),
                           [&](const QVariantMap &changed) { return changed.value(property) == value; });
    }

    // Declared before m_app, so the process object goes first and the folder is removed after it.
    QTemporaryDir m_home;
    QProcess m_app;
    SongList m_songs;
    QList<QVariantMap> m_changes;
    // Positions in microseconds, in order of arrival.
    QList<qlonglong> m_seeks;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(QDBusConnection::sessionBus().isConnected());
        const QString music = m_home.filePath(QStringLiteral("music"));
        QVERIFY(QDir().mkpath(music));
        const QString cover = m_home.filePath(QStringLiteral("cover.png"));
        QImage picture(64, 64, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QVERIFY(picture.save(cover));
        const QStringList titles{QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")};
        for (int i = 0; i < titles.size(); ++i) {
            // trackDuration is in milliseconds: 30000 for the 30 second tone made below, later
            // expected as 30000000 microseconds in the metadata. The two artists are stored as one
            // text and must come out as two entries.
            auto song = std::make_shared<Song>();
            song->trackName = titles.at(i);
            song->artistNames = QStringLiteral("Ann Example, Bob Example");
            song->albumName = QStringLiteral("Test Album");
            song->trackNumber = i + 1;
            song->trackDuration = 30000;
            song->path = QStringLiteral("%1/%2.mp3").arg(music, titles.at(i));
            song->imageUrl = cover;
            QVERIFY(AudioFixtures::makeTone(song->path, 30.0, 440 + 110 * i));
            m_songs.push_back(song);
        }
        // The library and the last song must be on disk before the application starts. The
        // temporary QSettings writes its value when it is destroyed, at the end of its statement.
        AppHome::prepare(m_home.path(), music, m_songs);
        QSettings(m_home.filePath(QStringLiteral(".config/Lumetra/Lumetra.conf")), QSettings::NativeFormat)
            .setValue(QStringLiteral("lastSongPath"), m_songs.front()->path);

        // From the player only: playerctl's daemon repeats the signals at the same path.
        QDBusConnection bus = QDBusConnection::sessionBus();
        // Connected before the application starts, so its first signals are not missed; the
        // service name need not have an owner yet.
        QVERIFY(bus.connect(QStringLiteral("org.mpris.MediaPlayer2.lumetra"), QStringLiteral("/org/mpris/MediaPlayer2"),
                            QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"), this,
                            SLOT(onPropertiesChanged(QString, QVariantMap, QStringList))));
        QVERIFY(bus.connect(QStringLiteral("org.mpris.MediaPlayer2.lumetra"), QStringLiteral("/org/mpris/MediaPlayer2"),
                            QStringLiteral("org.mpris.MediaPlayer2.Player"), QStringLiteral("Seeked"), this,
                            SLOT(onSeeked(qlonglong))));

        // Points the application at the temporary home, so it finds the library and settings
        // prepared above.
        m_app.setProcessEnvironment(AppHome::environment(m_home.path()));
        // Passes the application's own output through to the test's, where it helps to explain a
        // failure.
        m_app.setProcessChannelMode(QProcess::ForwardedChannels);
        m_app.start(QStringLiteral(LUMETRA_APP_BINARY));
        QVERIFY(m_app.waitForStarted());
        // The last song played becomes current once the library has loaded.
        QTRY_COMPARE_WITH_TIMEOUT(playerctl({QStringLiteral("status")}), QStringLiteral("Paused"), 90000);
    }

    void cleanupTestCase()
    {
        ::kill(pid_t(m_app.processId()), SIGTERM);
        // The application must end itself within 30 seconds of the signal, with exit code 0.
        QVERIFY(m_app.waitForFinished(30000));
        QCOMPARE(m_app.exitCode(), 0);
    }

    void metadataDescribesTheCurrentSong()
    {
        // One format string fetches all the fields in a single call, so they describe the same
        // moment.
        const QString format = QStringLiteral("{{title}}|{{album}}|{{mpris:length}}|{{mpris:artUrl}}|{{xesam:url}}");
        const SongPtr &first = m_songs.front();
        QCOMPARE(playerctl({QStringLiteral("metadata"), QStringLiteral("--format"), format}),
                 QStringLiteral("Alpha|Test Album|30000000|%1|%2")
                     .arg(QUrl::fromLocalFile(*first->imageUrl).toString(), QUrl::fromLocalFile(first->path).toString()));
        // The artists go out as a list, one entry each.
        const QDBusMessage reply = QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
            QStringLiteral("org.mpris.MediaPlayer2.lumetra"), QStringLiteral("/org/mpris/MediaPlayer2"),
            QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"))
            << QStringLiteral("org.mpris.MediaPlayer2.Player") << QStringLiteral("Metadata"));
        QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
        // The reply is a variant holding a D-Bus map, which arrives still packed; qdbus_cast
        // unpacks it into a QVariantMap.
        const QVariantMap metadata = qdbus_cast<QVariantMap>(reply.arguments().at(0).value<QDBusVariant>().variant());
        QCOMPARE(metadata.value(QStringLiteral("xesam:artist")).toStringList(),
                 QStringList({QStringLiteral("Ann Example"), QStringLiteral("Bob Example")}));
    }

    void transportActsOnThePlayer()
    {
        // The application came up paused, so the toggle starts playback.
        playerctl({QStringLiteral("play-pause")});
        QTRY_COMPARE_WITH_TIMEOUT(playerctl({QStringLiteral("status")}), QStringLiteral("Playing"), 20000);
        QTRY_VERIFY(announced(QStringLiteral("PlaybackStatus"), QStringLiteral("Playing")));

        // 20 seconds must come back in the Seeked signal as 20,000,000 microseconds.
        playerctl({QStringLiteral("position"), QStringLiteral("20")});
        QTRY_VERIFY(!m_seeks.isEmpty());
        QCOMPARE(m_seeks.last(), 20'000'000);
        // Read from the page: at or just past the seek, not where the song was before it.
        QTRY_VERIFY(positionSeconds() >= 20.0 && positionSeconds() < 25.0);
        // Steps right after a seek are dropped by the player's seek lock.
        QTest::qWait(int(PlayerTiming().seekGuard.count()) + 100);

        // The position checked afterwards must be under 10 seconds: the song before stood past 20,
        // so a position carried over to the next one would show.
        playerctl({QStringLiteral("next")});
        QTRY_COMPARE_WITH_TIMEOUT(playerctl({QStringLiteral("metadata"), QStringLiteral("title")}), QStringLiteral("Beta"), 20000);
        QTRY_VERIFY(positionSeconds() < 10.0);
        QTest::qWait(int(PlayerTiming().pauseAfterStart.count()) + 100);

        // Sent soon after the start of Beta, this must step back to Alpha. The later cases count
        // on Alpha being the current song.
        playerctl({QStringLiteral("previous")});
        QTRY_COMPARE_WITH_TIMEOUT(playerctl({QStringLiteral("metadata"), QStringLiteral("title")}), QStringLiteral("Alpha"), 20000);

        // Ends paused, so the position stays put for the next case, which expects it below 20
        // seconds.
        playerctl({QStringLiteral("play-pause")});
        QTRY_COMPARE_WITH_TIMEOUT(playerctl({QStringLiteral("status")}), QStringLiteral("Paused"), 20000);
        QTRY_VERIFY(announced(QStringLiteral("PlaybackStatus"), QStringLiteral("Paused")));
    }

    void staleTrackPositionIsIgnored()
    {
        // A well-formed object path that is not the current song's, as a client would send if the
        // song changed just before its request.
        const QDBusObjectPath stale(QStringLiteral("/io/github/lumetra/Lumetra/track/0123456789abcdef"));
        const qsizetype seeks = m_seeks.size();
        // 25 seconds lies within the 30 second song, so it is the track and not the range that
        // rules the request out.
        const QDBusMessage reply = QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
            QStringLiteral("org.mpris.MediaPlayer2.lumetra"), QStringLiteral("/org/mpris/MediaPlayer2"),
            QStringLiteral("org.mpris.MediaPlayer2.Player"), QStringLiteral("SetPosition"))
            << QVariant::fromValue(stale) << qlonglong(25'000'000));
        // A stale track is no error to the caller: the call gets a normal reply and simply has no
        // effect.
        QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
        // Leaves time for a Seeked signal to arrive, since its absence can only be seen by
        // waiting.
        QTest::qWait(500);
        QCOMPARE(m_seeks.size(), seeks);
        QVERIFY(positionSeconds() < 20.0);
    }

    void malformedRequestsGetErrors_data()
    {
        const QString properties = QStringLiteral("org.freedesktop.DBus.Properties");
        const QString player = QStringLiteral("org.mpris.MediaPlayer2.Player");
        // Set takes its value as a D-Bus variant. Without this wrapping the call would have the
        // wrong signature and fail before the value itself is looked at.
        const auto variant = [](const QVariant &value) { return QVariant::fromValue(QDBusVariant(value)); };
        QTest::addColumn<QString>("interface");
        QTest::addColumn<QString>("member");
        QTest::addColumn<QVariantList>("arguments");
        QTest::addColumn<QString>("error");
        QTest::newRow("unknown loop status")
            << properties << "Set" << QVariantList{player, QStringLiteral("LoopStatus"), variant(QStringLiteral("Sideways"))}
            << "org.freedesktop.DBus.Error.InvalidArgs";
        QTest::newRow("shuffle as text")
            << properties << "Set" << QVariantList{player, QStringLiteral("Shuffle"), variant(QStringLiteral("yes"))}
            << "org.freedesktop.DBus.Error.InvalidArgs";
        // The value has the right type here, so the refusal is about writing a read-only property.
        QTest::newRow("position written")
            << properties << "Set" << QVariantList{player, QStringLiteral("Position"), variant(qlonglong(0))}
            << "org.freedesktop.DBus.Error.PropertyReadOnly";
        QTest::newRow("volume as text")
            << properties << "Set" << QVariantList{player, QStringLiteral("Volume"), variant(QStringLiteral("loud"))}
            << "org.freedesktop.DBus.Error.InvalidArgs";
        QTest::newRow("unknown property") << properties << "Get" << QVariantList{player, QStringLiteral("Tempo")}
                                          << "org.freedesktop.DBus.Error.UnknownProperty";
        // Seek takes a 64-bit integer. A text argument matches no method of that signature, hence
        // an unknown method and not invalid arguments.
        QTest::newRow("seek by text") << player << "Seek" << QVariantList{QStringLiteral("far")}
                                      << "org.freedesktop.DBus.Error.UnknownMethod";
        QTest::newRow("open a web URI") << player << "OpenUri" << QVariantList{QStringLiteral("https://example.org/a.mp3")}
                                        << "org.freedesktop.DBus.Error.NotSupported";
        // The URI has the file scheme but names a host, so looking at the scheme alone is not
        // enough to accept it.
        QTest::newRow("open another machine's file")
            << player << "OpenUri" << QVariantList{QStringLiteral("file://nas/music/a.mp3")}
            << "org.freedesktop.DBus.Error.NotSupported";
    }

    void malformedRequestsGetErrors()
    {
        QFETCH(QString, interface);
        QFETCH(QString, member);
        QFETCH(QVariantList, arguments);
        QFETCH(QString, error);
        // Built by hand so that arguments of the wrong type reach the player unchanged.
        QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.mpris.MediaPlayer2.lumetra"),
                                                           QStringLiteral("/org/mpris/MediaPlayer2"), interface, member);
        call.setArguments(arguments);
        const QDBusMessage reply = QDBusConnection::sessionBus().call(call);
        QCOMPARE(reply.type(), QDBusMessage::ErrorMessage);
        QCOMPARE(reply.errorName(), error);
        // Shows that the player still answers after the bad request and that its current song has
        // not changed.
        QCOMPARE(playerctl({QStringLiteral("metadata"), QStringLiteral("title")}), QStringLiteral("Alpha"));
    }

    // The desktop's volume is the slider's position: set and read back, announced, stored for the
    // next start, and held to 0 to 1.
    void volumeRoundTrip_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<double>("volume");
        QTest::newRow("half") << "0.5" << 0.5;
        QTest::newRow("above 1") << "1.5" << 1.0;
        // Follows the row that ends at 1.0, so the step is only 0.03 and must not be swallowed or
        // rounded away.
        QTest::newRow("a small step down") << "0.97" << 0.97;
    }

    void volumeRoundTrip()
    {
        QFETCH(QString, request);
        QFETCH(double, volume);
        playerctl({QStringLiteral("volume"), request});
        // Each try asks the player anew, so this compares the volume it holds and not the one
        // requested: 1.5 must read back as 1.
        QTRY_COMPARE(playerctl({QStringLiteral("volume")}).toDouble(), volume);
        QTRY_VERIFY(announced(QStringLiteral("Volume"), volume));
        const QString store = m_home.filePath(QStringLiteral(".config/Lumetra/Lumetra.conf"));
        // The store keeps whole percent: 0.5 gives 50, the request of 1.5 is held to 1.0 and gives
        // 100, and 0.97 gives 97. qRound() absorbs the floating-point error of the product. The
        // file is read afresh on each try, as it may be written some time after the change.
        QTRY_COMPARE_WITH_TIMEOUT(QSettings(store, QSettings::NativeFormat).value(QStringLiteral("volume")).toInt(),
                                  qRound(volume * 100), 10000);
    }

    void loopAndShuffleSetThePlayMode_data()
    {
        QTest::addColumn<QStringList>("request");
        QTest::addColumn<QString>("loop");
        QTest::addColumn<QString>("shuffle");
        // The rows build on each other: each starts from the play mode the one before has left.
        QTest::newRow("repeat one") << QStringList{QStringLiteral("loop"), QStringLiteral("Track")} << "Track" << "Off";
        QTest::newRow("repeat all") << QStringList{QStringLiteral("loop"), QStringLiteral("Playlist")} << "Playlist" << "Off";
        QTest::newRow("shuffle") << QStringList{QStringLiteral("shuffle"), QStringLiteral("On")} << "None" << "On";
        // Shuffle is already on from the row before, so asking for no loop must change nothing.
        QTest::newRow("loop None keeps the shuffle")
            << QStringList{QStringLiteral("loop"), QStringLiteral("None")} << "None" << "On";
        // Puts the player back to normal order, which the case that opens files needs: there the
        // song after Beta has to be Gamma.
        QTest::newRow("normal") << QStringList{QStringLiteral("shuffle"), QStringLiteral("Off")} << "None" << "Off";
    }

    void loopAndShuffleSetThePlayMode()
    {
        QFETCH(QStringList, request);
        QFETCH(QString, loop);
        QFETCH(QString, shuffle);
        playerctl(request);
        QTRY_COMPARE(playerctl({QStringLiteral("loop")}), loop);
        QCOMPARE(playerctl({QStringLiteral("shuffle")}), shuffle);
        // The row that changes nothing still passes, as the value announced for an earlier row is
        // kept in the list.
        QTRY_VERIFY(announced(QStringLiteral("LoopStatus"), loop));
    }

    // What sound menus offer to open with Lumetra is what its desktop entry says it opens.
    void announcesWhatTheDesktopEntryOpens()
    {
        QFile entry(QStringLiteral(LUMETRA_SOURCE_DIR "/data/io.github.lumetra.Lumetra.desktop"));
        QVERIFY(entry.open(QIODevice::ReadOnly | QIODevice::Text));
        QStringList entryTypes;
        // "MimeType=" takes up 9 characters; the empty part after a closing semicolon is skipped.
        for (const QString &line : QString::fromUtf8(entry.readAll()).split(u'\n'))
            if (line.startsWith(QLatin1String("MimeType=")))
                entryTypes = line.mid(9).split(u';', Qt::SkipEmptyParts);
        QVERIFY(!entryTypes.isEmpty());
        const auto rootProperty = [](const QString &name) {
            const QDBusMessage reply = QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
                QStringLiteral("org.mpris.MediaPlayer2.lumetra"), QStringLiteral("/org/mpris/MediaPlayer2"),
                QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"))
                << QStringLiteral("org.mpris.MediaPlayer2") << name);
            // value(0) gives an invalid variant when the reply has no arguments, and an error
            // reply holds no D-Bus variant. Both end as an empty list, so the comparison fails
            // without a crash.
            return reply.arguments().value(0).value<QDBusVariant>().variant().toStringList();
        };
        // Compared unsorted, so the order must match the entry's as well.
        QCOMPARE(rootProperty(QStringLiteral("SupportedMimeTypes")), entryTypes);
        QCOMPARE(rootProperty(QStringLiteral("SupportedUriSchemes")), QStringList{QStringLiteral("file")});
    }

    // OpenUri plays a song of the library in the library's queue, and a file from elsewhere alone.
    void openUriPlaysTheFile_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("nextTitle"); // empty: no next song
        // m_songs can be used here because Qt Test calls the data functions after initTestCase().
        QTest::newRow("a song of the library") << m_songs.at(1)->path << "Beta" << "Gamma";
        QTest::newRow("a file outside the library") << m_home.filePath(QStringLiteral("elsewhere/Outside tune.mp3"))
                                                    << "Outside tune" << "";
    }

    void openUriPlaysTheFile()
    {
        QFETCH(QString, path);
        QFETCH(QString, title);
        // True only for the file outside the library: the songs of the library were made in
        // initTestCase(). This one is made while the application runs, so no earlier scan can have
        // seen it.
        if (!QFileInfo::exists(path)) {
            QVERIFY(QDir().mkpath(QFileInfo(path).path()));
            QVERIFY(AudioFixtures::makeTone(path, 30.0));
        }
        // Full encoding turns the blank in "Outside tune.mp3" into "%20", so the player has to
        // decode the URI to find the file.
        const QString uri = QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
        // playerctl prints nothing on standard output for this command; a timeout would give "<no
        // answer>" and fail here.
        QCOMPARE(playerctl({QStringLiteral("open"), uri}), QString());
        QTRY_COMPARE_WITH_TIMEOUT(playerctl({QStringLiteral("metadata"), QStringLiteral("title")}), title, 30000);
        QCOMPARE(playerctl({QStringLiteral("metadata"), QStringLiteral("xesam:url")}), QUrl::fromLocalFile(path).toString());
        // Playback was paused before the first row, so opening a file must also start it.
        QTRY_COMPARE_WITH_TIMEOUT(playerctl({QStringLiteral("status")}), QStringLiteral("Playing"), 30000);
        QFETCH(QString, nextTitle);
        if (!nextTitle.isEmpty()) {
            // A step during the pause after a start is dropped.
            QTest::qWait(int(PlayerTiming().pauseAfterStart.count()) + 100);
            playerctl({QStringLiteral("next")});
            QTRY_COMPARE(playerctl({QStringLiteral("metadata"), QStringLiteral("title")}), nextTitle);
        }
    }
};

LUMETRA_TEST_MAIN_WITH(TestMpris, QCoreApplication)
#include "tst_mpris.moc"
