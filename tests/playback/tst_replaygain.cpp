/*
 * Checks how loudness gains are read from audio files, parsed from text and turned into a volume
 * factor. For the format rows, writeFields stores the same four fields in each format's own tag
 * with TagLib, and ReplayGain::read must give back the same numbers whatever the storage. Files
 * without a usable value must give empty results and a factor of 1, which leaves the volume alone.
 * The remaining tests need no files: they compare parsed gains, and the factor in decibels.
 */
#include "playback/ReplayGain.h"
#include "support/AudioFixtures.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <taglib/apetag.h>
#include <taglib/flacfile.h>
#include <taglib/id3v2tag.h>
#include <taglib/mp4file.h>
#include <taglib/mpegfile.h>
#include <taglib/opusfile.h>
#include <taglib/textidentificationframe.h>
#include <taglib/vorbisfile.h>
#include <taglib/xiphcomment.h>

#include <cmath>
#include <functional>

using Fields = QList<std::pair<QString, QString>>;
Q_DECLARE_METATYPE(std::optional<double>)

namespace {
// How each kind of tagger stores the fields, through each format's own tag.
enum class Storage { id3v2, id3v2AndApe, apeOnly, vorbis, flac, opus, mp4 };

// The encoding is named because TagLib would otherwise read the bytes as Latin-1.
TagLib::String text(const QString &value)
{
    return TagLib::String(value.toStdString(), TagLib::String::UTF8);
}

// Expects an audio file that already exists at the path and adds the tag to it; the result is
// whether TagLib could save.
bool writeFields(const QString &path, Storage storage, const Fields &fields)
{
    const QByteArray name = QFile::encodeName(path);
    switch (storage) {
    case Storage::id3v2:
    case Storage::id3v2AndApe:
    case Storage::apeOnly: {
        TagLib::MPEG::File file(name.constData());
        int tags = TagLib::MPEG::File::APE;
        if (storage != Storage::apeOnly) {
            tags |= TagLib::MPEG::File::ID3v2;
            // A title keeps the ID3v2 tag from being empty, which TagLib would not write. With
            // id3v2AndApe the file thus has an ID3v2 tag that lacks the gains, and a reader has to
            // go on to the APE tag.
            file.ID3v2Tag(true)->setTitle("Levelled");
        }
        for (const auto &[key, value] : fields) {
            if (storage == Storage::id3v2) {
                // The tag takes ownership of the frame in addFrame, so it is not deleted here.
                auto *frame = new TagLib::ID3v2::UserTextIdentificationFrame(TagLib::String::UTF8);
                frame->setDescription(text(key));
                frame->setText(text(value));
                file.ID3v2Tag(true)->addFrame(frame);
            } else {
                file.APETag(true)->addValue(text(key), text(value));
            }
        }
        // Tags outside the mask are stripped, so with apeOnly no ID3v2 tag is left.
        return file.save(tags, TagLib::File::StripOthers);
    }
    case Storage::vorbis:
    case Storage::flac:
    case Storage::opus: {
        std::unique_ptr<TagLib::File> file;
        // Borrowed from the file object, which owns the comment and has to live until it is saved.
        TagLib::Ogg::XiphComment *comment = nullptr;
        if (storage == Storage::vorbis) {
            auto *vorbis = new TagLib::Ogg::Vorbis::File(name.constData());
            comment = vorbis->tag();
            file.reset(vorbis);
        } else if (storage == Storage::opus) {
            auto *opus = new TagLib::Ogg::Opus::File(name.constData());
            comment = opus->tag();
            file.reset(opus);
        } else {
            auto *flac = new TagLib::FLAC::File(name.constData());
            // Asks for the comment to be created, as a FLAC file may have none; the two Ogg
            // formats need no such request.
            comment = flac->xiphComment(true);
            file.reset(flac);
        }
        for (const auto &[key, value] : fields)
            comment->addField(text(key), text(value), false);
        return file->save();
    }
    case Storage::mp4: {
        TagLib::MP4::File file(name.constData());
        for (const auto &[key, value] : fields)
            file.tag()->setItem(text(QStringLiteral("----:com.apple.iTunes:") + key), TagLib::StringList(text(value)));
        return file.save();
    }
    }
    return false;
}

}
Q_DECLARE_METATYPE(Storage)
Q_DECLARE_METATYPE(ReplayGain)
Q_DECLARE_METATYPE(LevelingMode)

namespace {
const Fields everyField{{QStringLiteral("REPLAYGAIN_TRACK_GAIN"), QStringLiteral("-6.50 dB")},
                        {QStringLiteral("REPLAYGAIN_TRACK_PEAK"), QStringLiteral("0.500000")},
                        {QStringLiteral("REPLAYGAIN_ALBUM_GAIN"), QStringLiteral("+2.25 dB")},
                        {QStringLiteral("REPLAYGAIN_ALBUM_PEAK"), QStringLiteral("0.912")}};

// Only the names change; the values keep their dB.
Fields lowerCased(const Fields &fields)
{
    Fields lower;
    for (const auto &[key, value] : fields)
        lower.append({key.toLower(), value});
    return lower;
}
}

class TestReplayGain : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;

private Q_SLOTS:
    void readsTheTagsOfEveryFormat_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<Storage>("storage");
        QTest::addColumn<Fields>("fields");
        QTest::newRow("mp3, ID3v2 TXXX frames") << "a.mp3" << Storage::id3v2 << everyField;
        QTest::newRow("mp3, TXXX described in lower case") << "b.mp3" << Storage::id3v2 << lowerCased(everyField);
        QTest::newRow("mp3, APE tag alone") << "c.mp3" << Storage::apeOnly << everyField;
        QTest::newRow("mp3, APE tag beside an ID3v2 tag without gains") << "d.mp3" << Storage::id3v2AndApe << everyField;
        QTest::newRow("ogg vorbis, comments in lower case") << "e.ogg" << Storage::vorbis << lowerCased(everyField);
        QTest::newRow("flac, comments") << "f.flac" << Storage::flac << everyField;
        QTest::newRow("opus, comments") << "g.opus" << Storage::opus << everyField;
        QTest::newRow("m4a, iTunes freeform atoms") << "h.m4a" << Storage::mp4 << everyField;
    }

    void readsTheTagsOfEveryFormat()
    {
        QFETCH(QString, file);
        QFETCH(Storage, storage);
        QFETCH(Fields, fields);
        const QString path = m_folder.filePath(file);
        QVERIFY(AudioFixtures::makeTone(path, 0.5));
        QVERIFY(writeFields(path, storage, fields));
        const ReplayGain read = ReplayGain::read(path);
        QCOMPARE(read.trackGain, std::optional(-6.5));
        QCOMPARE(read.trackPeak, std::optional(0.5));
        QCOMPARE(read.albumGain, std::optional(2.25));
        QCOMPARE(read.albumPeak, std::optional(0.912));
    }

    // What cannot be read as ReplayGain is none, and never stops the song: a file without tags, one
    // that is no audio at all, one that is gone, and values no tagger writes.
    void unreadableFilesAndValuesAreNone()
    {
        const QString untagged = m_folder.filePath(QStringLiteral("untagged.mp3"));
        QVERIFY(AudioFixtures::makeTone(untagged, 0.5));
        const QString garbage = m_folder.filePath(QStringLiteral("garbage.flac"));
        QFile file(garbage);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(QByteArray(4096, '\x7f')) == 4096);
        // Closing writes out what is still buffered, so the reader meets all 4096 bytes.
        file.close();
        const QString badValues = m_folder.filePath(QStringLiteral("bad.flac"));
        QVERIFY(AudioFixtures::makeTone(badValues, 0.5));
        // Each value fails in its own way: loud is no number, nan converts to a double but is no
        // gain, and a peak of 0 or below gives no limit to divide by.
        QVERIFY(writeFields(badValues, Storage::flac,
                            {{QStringLiteral("REPLAYGAIN_TRACK_GAIN"), QStringLiteral("loud")},
                             {QStringLiteral("REPLAYGAIN_TRACK_PEAK"), QStringLiteral("0")},
                             {QStringLiteral("REPLAYGAIN_ALBUM_GAIN"), QStringLiteral("nan dB")},
                             {QStringLiteral("REPLAYGAIN_ALBUM_PEAK"), QStringLiteral("-1")}}));
        for (const QString &path : {untagged, garbage, badValues, m_folder.filePath(QStringLiteral("gone.mp3"))}) {
            const ReplayGain read = ReplayGain::read(path);
            QVERIFY2(!read.trackGain && !read.trackPeak && !read.albumGain && !read.albumPeak, qPrintable(path));
            QCOMPARE(read.factor(LevelingMode::track), 1.0);
        }
    }

    // The unit may be missing or in capitals and spaces may surround the text, but the whole of it
    // has to be used up: "-6.5 dB!" is refused although it begins well. A number also has to be
    // finite and within a plausible range, which 200 is not.
    void gainTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<double>>("gain");
        QTest::newRow("signed, with the unit") << "+3.20 dB" << std::optional(3.2);
        QTest::newRow("without the unit") << "-6" << std::optional(-6.0);
        QTest::newRow("spaces and the unit in capitals") << "  -0.5 DB " << std::optional(-0.5);
        QTest::newRow("no number") << "loud" << std::optional<double>();
        QTest::newRow("empty") << "" << std::optional<double>();
        QTest::newRow("trailing text") << "-6.5 dB!" << std::optional<double>();
        QTest::newRow("infinite") << "inf dB" << std::optional<double>();
        QTest::newRow("beyond any correction") << "+200 dB" << std::optional<double>();
    }

    void gainTexts()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<double>, gain);
        QCOMPARE(ReplayGain::parseGain(text), gain);
    }

    // The factor is 10 to the power of gain / 20, held to 1 / peak when the peak is known, so that
    // the loudest sample stays within full scale. For instance, -6 dB gives about 0.501, well
    // below the limit of 1 / 0.9.
    void factorFollowsTheMode_data()
    {
        const std::optional<double> none;
        QTest::addColumn<ReplayGain>("tags");
        QTest::addColumn<LevelingMode>("mode");
        QTest::addColumn<double>("decibels");
        const ReplayGain both{.trackGain = -6.0, .trackPeak = 0.9, .albumGain = -3.0, .albumPeak = 0.95};
        QTest::newRow("off") << both << LevelingMode::off << 0.0;
        QTest::newRow("track") << both << LevelingMode::track << -6.0;
        QTest::newRow("album") << both << LevelingMode::album << -3.0;
        QTest::newRow("album without an album gain takes the track's")
            << ReplayGain{.trackGain = -6.0, .trackPeak = 0.9, .albumGain = none, .albumPeak = 0.95}
            << LevelingMode::album << -6.0;
        // 9 dB alone is a factor of about 2.82, which would take the peak of 0.5 to 1.41. The
        // limit 1 / 0.5 makes it 2, or about 6.02 dB.
        QTest::newRow("+9 dB on a peak of 0.5 is held to full scale")
            << ReplayGain{.trackGain = 9.0, .trackPeak = 0.5} << LevelingMode::track << 20 * std::log10(2.0);
        // The album's peak of 0.25 would allow 4 and let the full 2.82 through, so a result of 2
        // shows that gain and peak come from the same source.
        QTest::newRow("album fallback holds to the track's peak")
            << ReplayGain{.trackGain = 9.0, .trackPeak = 0.5, .albumGain = none, .albumPeak = 0.25}
            << LevelingMode::album << 20 * std::log10(2.0);
        QTest::newRow("a positive gain without a peak") << ReplayGain{.trackGain = 4.0} << LevelingMode::track << 4.0;
        QTest::newRow("no gain") << ReplayGain{.trackPeak = 0.5} << LevelingMode::track << 0.0;
    }

    void factorFollowsTheMode()
    {
        QFETCH(ReplayGain, tags);
        QFETCH(LevelingMode, mode);
        QFETCH(double, decibels);
        // Turning the factor back into decibels lets the rows state plain gains; the small
        // tolerance covers the rounding of the power and the logarithm.
        QCOMPARE_LT(std::abs(20 * std::log10(tags.factor(mode)) - decibels), 1e-9);
    }
};

LUMETRA_TEST_MAIN_WITH(TestReplayGain, QCoreApplication)
#include "tst_replaygain.moc"
