#include "records/Album.h"
#include "records/Artist.h"
#include "records/Song.h"
#include "support/TestEnvironment.h"

#include <QtTest>

// The JSON forms of the records: key order and nulls on writing, strict reading.
class TestRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void songWritesEveryKeyInOrder()
    {
        Song song;
        song.trackName = QStringLiteral("Dawn");
        song.path = QStringLiteral("/music/dawn.mp3");
        song.trackDuration = 61000;
        QCOMPARE(JsonFields::dump(song.toJson()),
                 QByteArray(R"({"trackName":"Dawn","artistNames":null,"albumName":null,"albumId":null,)"
                            R"("trackNumber":null,"trackDuration":61000,"path":"/music/dawn.mp3","genre":null,)"
                            R"("imageUrl":null,"smallImageUrl":null,"platform":null})"));
    }

    void songRoundTrip()
    {
        Song song;
        song.trackName = QStringLiteral("Élan, \"live\"");
        song.artistNames = QStringLiteral("A, B");
        song.albumName = QStringLiteral("Album");
        song.albumId = 12;
        song.trackNumber = 3;
        song.trackDuration = 1234;
        song.path = QStringLiteral("/music/élan.flac");
        song.genre = QStringLiteral("Soul");
        song.imageUrl = QStringLiteral("https://example.invalid/a.jpg");
        song.smallImageUrl = QStringLiteral("/art/a.art");
        song.platform = QStringLiteral("linux");

        const Song back = Song::fromJson(JsonFields::parse(JsonFields::dump(song.toJson())));
        QCOMPARE(JsonFields::dump(back.toJson()), JsonFields::dump(song.toJson()));
    }

    void albumAndArtistRoundTrip()
    {
        const Album album{QStringLiteral("Blue"), QStringLiteral("Joni"), QStringLiteral("/art/x.art"), 7};
        QCOMPARE(JsonFields::dump(Album::fromJson(album.toJson()).toJson()),
                 QByteArray(R"({"albumName":"Blue","artistNames":"Joni","albumArt":"/art/x.art","albumId":7})"));
        const Artist artist{QStringLiteral(" B"), std::nullopt, 4};
        QCOMPARE(JsonFields::dump(Artist::fromJson(artist.toJson()).toJson()),
                 QByteArray(R"({"name":" B","imageUrl":null,"totalSongs":4})"));
    }

    void readingNormalises_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QByteArray>("rewritten");
        QTest::newRow("empty image locations are absent")
            << QByteArray(R"({"trackName":"t","path":"p","imageUrl":"","smallImageUrl":""})")
            << QByteArray(R"({"trackName":"t","artistNames":null,"albumName":null,"albumId":null,"trackNumber":null,)"
                          R"("trackDuration":null,"path":"p","genre":null,"imageUrl":null,"smallImageUrl":null,"platform":null})");
        QTest::newRow("albumId cut toward zero")
            << QByteArray(R"({"trackName":"t","path":"p","albumId":-12.9})")
            << QByteArray(R"({"trackName":"t","artistNames":null,"albumName":null,"albumId":-12,"trackNumber":null,)"
                          R"("trackDuration":null,"path":"p","genre":null,"imageUrl":null,"smallImageUrl":null,"platform":null})");
    }
    void readingNormalises()
    {
        QFETCH(QByteArray, json);
        QFETCH(QByteArray, rewritten);
        QCOMPARE(JsonFields::dump(Song::fromJson(JsonFields::parse(json)).toJson()), rewritten);
    }

    void strictReadersRefuse_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("song not an object") << "song" << QByteArray(R"([1])");
        QTest::newRow("song without trackName") << "song" << QByteArray(R"({"path":"p"})");
        QTest::newRow("song null path") << "song" << QByteArray(R"({"trackName":"t","path":null})");
        QTest::newRow("song numeric trackName") << "song" << QByteArray(R"({"trackName":1,"path":"p"})");
        QTest::newRow("song trackNumber 3.0") << "song" << QByteArray(R"({"trackName":"t","path":"p","trackNumber":3.0})");
        QTest::newRow("song trackDuration text") << "song" << QByteArray(R"({"trackName":"t","path":"p","trackDuration":"9"})");
        QTest::newRow("song albumId text") << "song" << QByteArray(R"({"trackName":"t","path":"p","albumId":"1"})");
        QTest::newRow("song genre number") << "song" << QByteArray(R"({"trackName":"t","path":"p","genre":5})");
        QTest::newRow("album without artistNames") << "album" << QByteArray(R"({"albumName":"a"})");
        QTest::newRow("album fractional id") << "album" << QByteArray(R"({"albumName":"a","artistNames":"b","albumId":1.5})");
        QTest::newRow("album art number") << "album" << QByteArray(R"({"albumName":"a","artistNames":"b","albumArt":1})");
        QTest::newRow("artist without name") << "artist" << QByteArray(R"({"totalSongs":1})");
        QTest::newRow("artist totalSongs text") << "artist" << QByteArray(R"({"name":"n","totalSongs":"1"})");
        QTest::newRow("not JSON") << "song" << QByteArray(R"({"trackName":)");
    }
    void strictReadersRefuse()
    {
        QFETCH(QString, record);
        QFETCH(QByteArray, json);
        QVERIFY_THROWS_EXCEPTION(JsonFormatError, {
            const Json value = JsonFields::parse(json);
            if (record == u"song")
                Song::fromJson(value);
            else if (record == u"album")
                Album::fromJson(value);
            else
                Artist::fromJson(value);
        });
    }
};

LUMETRA_TEST_MAIN_WITH(TestRecords, QCoreApplication)
#include "tst_records.moc"
