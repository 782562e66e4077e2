#include "support/AudioFixtures.h"
#include "support/QuickRunSetup.h"
#include "support/TagWriter.h"

#include <QtQuickTest>

// Search over a library, not yet built, of four tagged tones: "Hello World" by "Abba", "Yellow
// Submarine" by "The Beatles", "say hello" by "Hellogoodbye" and "Quiet Night" by "Yellowcard".
class Setup : public QuickRunSetup
{
    Q_OBJECT

public Q_SLOTS:
    void applicationAvailable()
    {
        const QString music = makeMusicFolder();
        makeSong(music, QStringLiteral("Hello World"), QStringLiteral("Abba"));
        makeSong(music, QStringLiteral("Yellow Submarine"), QStringLiteral("The Beatles"));
        makeSong(music, QStringLiteral("say hello"), QStringLiteral("Hellogoodbye"));
        makeSong(music, QStringLiteral("Quiet Night"), QStringLiteral("Yellowcard"));
        startInLibrary(music);
    }

private:
    static void makeSong(const QString &folder, const QString &title, const QString &artist)
    {
        const QString path = folder + QLatin1Char('/') + title + QStringLiteral(".mp3");
        TagWriter::Tags tags;
        tags.title = title;
        tags.artists = {artist};
        if (!AudioFixtures::makeTone(path, 1) || !TagWriter::write(path, tags))
            qFatal("The test's songs could not be made");
    }
};

QUICK_TEST_MAIN_WITH_SETUP(search, Setup)
#include "tst_search.moc"
