/*
 * Checks which URL an artwork text turns into. Each row pairs a text with the expected URL, and
 * the single test method feeds the text to a fresh ArtworkSource and compares the two. Absolute
 * paths, absolute file URIs and http or https addresses with a host are kept; the other forms
 * listed expect an empty URL.
 */
#include "artwork/ArtworkSource.h"
#include "support/TestEnvironment.h"

#include <QtTest>

// What an artwork text loads: a local file, a web address, or nothing (the placeholder).
class TestArtworkSource : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sourceFor_data()
    {
        QTest::addColumn<QString>("artwork");
        QTest::addColumn<QUrl>("expected");
        // A default-built QUrl is empty, and that empty value is what a rejected text must compare
        // equal to.
        const QUrl placeholder;
        QTest::newRow("empty") << QString() << placeholder;
        QTest::newRow("blank") << QStringLiteral("   ") << placeholder;
        QTest::newRow("absolute path") << QStringLiteral("/music/cover.jpg")
                                       << QUrl::fromLocalFile(QStringLiteral("/music/cover.jpg"));
        // "#", "?" and "%" must stay part of the file name, not start a fragment, query or escape.
        const QString unusual = QStringLiteral("/música/AC#DC 100%/ア?.jpg");
        QTest::newRow("path with blanks, URL marks and non-ASCII") << unusual << QUrl::fromLocalFile(unusual);
        QTest::newRow("file URI") << QStringLiteral("file:///music/cover.jpg")
                                  << QUrl::fromLocalFile(QStringLiteral("/music/cover.jpg"));
        // The escapes must be decoded to reach the name on disk: %C3%BA is the UTF-8 form of ú,
        // %20 a blank and %23 a "#".
        QTest::newRow("file URI with escapes") << QStringLiteral("file:///m%C3%BAsica/a%20b%23.jpg")
                                               << QUrl::fromLocalFile(QStringLiteral("/música/a b#.jpg"));
        QTest::newRow("relative file URI") << QStringLiteral("file:covers/a.jpg") << placeholder;
        QTest::newRow("relative path") << QStringLiteral("covers/a.jpg") << placeholder;
        // Read as a URL, this text has the scheme "c"; read as a path, it does not begin with a
        // slash.
        QTest::newRow("drive letter on Linux") << QStringLiteral("c:/x.jpg") << placeholder;
        QTest::newRow("http") << QStringLiteral("http://example.com/a.jpg") << QUrl(QStringLiteral("http://example.com/a.jpg"));
        QTest::newRow("https keeps its query") << QStringLiteral("https://img.example.com/a.jpg?size=600")
                                               << QUrl(QStringLiteral("https://img.example.com/a.jpg?size=600"));
        // Scheme and host ignore case and come out in lower case, but a path may be
        // case-sensitive, so "/A.JPG" must stay as written.
        QTest::newRow("HTTPS upper case") << QStringLiteral("HTTPS://IMG.EXAMPLE.COM/A.JPG")
                                          << QUrl(QStringLiteral("https://img.example.com/A.JPG"));
        QTest::newRow("https with a blank") << QStringLiteral("https://example.com/a b.jpg")
                                            << QUrl(QStringLiteral("https://example.com/a%20b.jpg"));
        QTest::newRow("https without host") << QStringLiteral("https:///a.jpg") << placeholder;
        QTest::newRow("ftp") << QStringLiteral("ftp://example.com/a.jpg") << placeholder;
        QTest::newRow("data") << QStringLiteral("data:image/png;base64,iVBORw0KGgo=") << placeholder;
    }

    void sourceFor()
    {
        QFETCH(QString, artwork);
        QFETCH(QUrl, expected);
        const ArtworkSource source;
        QCOMPARE(source.sourceFor(artwork), expected);
    }
};

LUMETRA_TEST_MAIN_WITH(TestArtworkSource, QCoreApplication)
#include "tst_artworksource.moc"
