/*
 * Writes four tagged MP3 tones into a music folder and then starts the application's holders on
 * that folder for the QML tests. All files must exist before startInLibrary() is called, and a
 * song that cannot be made ends the run at once.
 */
#include "support/AudioFixtures.h"
#include "support/QuickRunSetup.h"
#include "support/TagWriter.h"

#include <QBuffer>
#include <QImage>
#include <QtQuickTest>

// The Albums and Artists sections over a library, not yet built, of four tagged tones: the album
// "First" by "Cid" (Rock, two songs, a cover in the second), "Second" by "cid" (Jazz) and "Third" by
// "Dee" (Jazz).
class Setup : public QuickRunSetup
{
    Q_OBJECT

public Q_SLOTS:
    void applicationAvailable()
    {
        const QString music = makeMusicFolder();
        makeSong(music, QStringLiteral("Cid One 1"), QStringLiteral("Cid"), QStringLiteral("First"), QStringLiteral("Rock"));
        makeSong(music, QStringLiteral("Cid One 2"), QStringLiteral("Cid"), QStringLiteral("First"), QStringLiteral("Rock"),
                 cover());
        // The artist differs from "Cid" only in case, which gives the tests two spellings of one
        // name.
        makeSong(music, QStringLiteral("Cid Two 1"), QStringLiteral("cid"), QStringLiteral("Second"), QStringLiteral("Jazz"));
        makeSong(music, QStringLiteral("Dee 1"), QStringLiteral("Dee"), QStringLiteral("Third"), QStringLiteral("Jazz"));
        startInLibrary(music);
    }

private:
    // Encodes a plain 64 by 64 picture as PNG in memory. The buffer writes into `bytes` and must
    // be open before the image is saved to it.
    static QByteArray cover()
    {
        QImage image(64, 64, QImage::Format_RGB32);
        image.fill(Qt::darkMagenta);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }

    // The title is also the file name, so titles must differ and hold no character that a file
    // name cannot.
    static void makeSong(const QString &folder, const QString &title, const QString &artist, const QString &album,
                         const QString &genre, const QByteArray &picture = {})
    {
        const QString path = folder + QLatin1Char('/') + title + QStringLiteral(".mp3");
        TagWriter::Tags tags;
        tags.title = title;
        tags.artists = {artist};
        tags.album = album;
        tags.genre = genre;
        if (!picture.isEmpty())
            tags.pictures = {{picture, true}};
        // The tone comes first because the tags are written into an existing file; when it fails,
        // no tags are tried.
        if (!AudioFixtures::makeTone(path) || !TagWriter::write(path, tags))
            qFatal("The test's songs could not be made");
    }
};

QUICK_TEST_MAIN_WITH_SETUP(albums, Setup)
#include "tst_albums.moc"
