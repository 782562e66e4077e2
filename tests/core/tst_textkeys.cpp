#include "core/TextKeys.h"
#include "support/TestEnvironment.h"

#include <QtTest>

// The fast lower-case helpers must agree exactly with QString::toLower and code-unit order.
class TestTextKeys : public QObject
{
    Q_OBJECT

    // ASCII and not, texts that begin others, ties past the sixteen packed units, a NUL, a
    // character whose lower case is longer, and one outside the basic plane.
    const QStringList texts{
        QString(), "a", "A", "ab", QStringLiteral("a") + QChar(0), QStringLiteral("a") + QChar(0) + QChar(u'b'), "Zulu", "zulu station", "alpha", "Alpha Beta Gamma Delta",
        "alpha beta gamma delta", "alpha beta gamma deltA2", "alpha beta gamma delt", "Élan", "élan", "elan",
        "\u0130stanbul", "istanbul", "\U00010400x", "\U00010428", "love song", "Lovely", "[love]", "LOVE",
    };

private Q_SLOTS:
    void lowerCasedMatchesQt()
    {
        for (const QString &text : texts)
            QCOMPARE(lowerCased(text), text.toLower());
    }

    void keysOrderAsLowerCasedCodeUnits()
    {
        for (const QString &left : texts) {
            for (const QString &right : texts) {
                const int expected = left.toLower().compare(right.toLower());
                const int actual = compareLowerCased(left, right);
                QVERIFY2((expected < 0) == (actual < 0) && (expected == 0) == (actual == 0),
                         qPrintable(left + " | " + right));
                QCOMPARE(LowerTextKey(left) < LowerTextKey(right), expected < 0);
            }
        }
    }

    void containsAsLowerCasedText()
    {
        for (const QString &query : {QString(), QStringLiteral("love"), QStringLiteral("é"), QStringLiteral("a "),
                                     QStringLiteral("i\u0307")})
            for (const QString &text : texts)
                QVERIFY2(containsLowerCased(text, query) == text.toLower().contains(query), qPrintable(text + " / " + query));
    }
};

LUMETRA_TEST_MAIN_WITH(TestTextKeys, QCoreApplication)
#include "tst_textkeys.moc"
