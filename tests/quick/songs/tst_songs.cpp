#include "support/AudioFixtures.h"
#include "support/QuickRunSetup.h"
#include "support/TagWriter.h"

#include <QtQuickTest>

// The Songs section over a library, not yet built, of twelve tagged tones: "Rock 01" to "Rock 10"
// by "Band" in the genre Rock, lasting 1 to 3 s in turn, then "Jazz 1" and "Jazz 2" in the genre
// Jazz; "Jazz 2" names no artist.
class Setup : public QuickRunSetup
{
    Q_OBJECT

public Q_SLOTS:
    void applicationAvailable()
    {
        const QString music = makeMusicFolder();
        for (int i = 1; i <= 10; ++i)
            makeSong(music, QStringLiteral("Rock %1").arg(i, 2, 10, QLatin1Char('0')), {QStringLiteral("Band")},
                     QStringLiteral("Rock"), 1 + i % 3);
        makeSong(music, QStringLiteral("Jazz 1"), {QStringLiteral("Trio")}, QStringLiteral("Jazz"), 1);
        makeSong(music, QStringLiteral("Jazz 2"), {}, QStringLiteral("Jazz"), 2);
        startInLibrary(music);
    }

private:
    static void makeSong(const QString &folder, const QString &title, const QStringList &artists, const QString &genre,
                         int seconds)
    {
        const QString path = folder + QLatin1Char('/') + title + QStringLiteral(".mp3");
        TagWriter::Tags tags;
        tags.title = title;
        tags.artists = artists;
        tags.genre = genre;
        if (!AudioFixtures::makeTone(path, seconds) || !TagWriter::write(path, tags))
            qFatal("The test's songs could not be made");
    }
};

QUICK_TEST_MAIN_WITH_SETUP(songs, Setup)
#include "tst_songs.moc"
