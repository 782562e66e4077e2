/*
 * Checks how AppInfo formats its version line and how it turns the LUMETRA_SITE_BASE environment
 * variable into page links. Tables of cases feed the tests, and a RecordingUrlLauncher collects
 * the requested addresses for comparison. The environment is shared by the whole process, so each
 * link test sets or unsets the variable itself, before it constructs AppInfo.
 */
#include "support/RecordingUrlLauncher.h"
#include "support/TestEnvironment.h"
#include "ui/AppInfo.h"

#include <QtTest>

// Lets SiteLink travel as a column of test data, which Qt stores by its meta-type.
Q_DECLARE_METATYPE(AppInfo::SiteLink)

// The settings drawer's version line and the product web site's links.
class TestAppInfo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The parentheses depend on the build number alone and the leading "v" is there even without a
    // version: "" with "317" gives "v (317)".
    void versionLine_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("buildNumber");
        QTest::addColumn<QString>("line");
        QTest::newRow("version and build") << "1.4.2" << "317" << "v1.4.2 (317)";
        QTest::newRow("no build number") << "1.4.2" << "" << "v1.4.2";
        QTest::newRow("nothing known") << "" << "" << "v";
        QTest::newRow("build number alone") << "" << "317" << "v (317)";
    }
    void versionLine()
    {
        QFETCH(QString, version);
        QFETCH(QString, buildNumber);
        QFETCH(QString, line);
        RecordingUrlLauncher launcher;
        QCOMPARE(AppInfo(launcher, {version, buildNumber}).versionLine(), line);
    }

    void versionComesFromTheApplication()
    {
        // This value is process-wide and stays set, which does not disturb the other tests because
        // they pass AppInfo its version explicitly.
        QCoreApplication::setApplicationVersion(QStringLiteral("2.0.1"));
        QCOMPARE(VersionInfo::ofApplication().version, QStringLiteral("2.0.1"));
    }

    void linksOpenPagesOfTheSite_data()
    {
        // The last row covers tidying of the base: the surrounding spaces and the final slash go
        // and the port stays, so the page does not get a double slash. It also shows that a page's
        // name can differ from its link's, as Privacy leads to "privacy-policy".
        QTest::addColumn<QByteArray>("base");
        QTest::addColumn<AppInfo::SiteLink>("link");
        QTest::addColumn<QUrl>("page");
        QTest::newRow("support") << QByteArrayLiteral("https://lumetra.example") << AppInfo::SiteLink::Support
                                 << QUrl(QStringLiteral("https://lumetra.example/support"));
        QTest::newRow("terms") << QByteArrayLiteral("https://lumetra.example") << AppInfo::SiteLink::Terms
                               << QUrl(QStringLiteral("https://lumetra.example/terms"));
        QTest::newRow("privacy, port and trailing slash")
            << QByteArrayLiteral(" https://lumetra.example:8443/ ") << AppInfo::SiteLink::Privacy
            << QUrl(QStringLiteral("https://lumetra.example:8443/privacy-policy"));
    }
    void linksOpenPagesOfTheSite()
    {
        QFETCH(QByteArray, base);
        QFETCH(AppInfo::SiteLink, link);
        QFETCH(QUrl, page);
        qputenv("LUMETRA_SITE_BASE", base);
        RecordingUrlLauncher launcher;
        AppInfo info(launcher, {});
        QVERIFY(info.siteLinksAvailable());
        QCOMPARE(info.siteLinksUnavailableReason(), QString());

        info.openSiteLink(link);
        QCOMPARE(launcher.opened, QList<QUrl>{page});
        // A link the system cannot open changes nothing: the next press tries again.
        launcher.answer = false;
        // The launcher records the address even when it answers false, so a second entry proves
        // that the request was made again.
        info.openSiteLink(link);
        QCOMPARE(launcher.opened.size(), 2);
    }

    void linksAreOffWithoutAUsableSite_data()
    {
        // The optional tells a variable that is not set from one set to an empty value. Both must
        // give the same reason.
        QTest::addColumn<std::optional<QByteArray>>("base");
        QTest::addColumn<QString>("reason");
        const QString notSet = QStringLiteral("No product web site is set for this build (LUMETRA_SITE_BASE).");
        QTest::newRow("unset") << std::optional<QByteArray>() << notSet;
        QTest::newRow("empty") << std::optional<QByteArray>("") << notSet;
        QTest::newRow("host without scheme")
            << std::optional<QByteArray>("lumetra.example")
            << QStringLiteral("LUMETRA_SITE_BASE is not a scheme and host: lumetra.example");
        QTest::newRow("with a path") << std::optional<QByteArray>("https://lumetra.example/app")
                                     << QStringLiteral("LUMETRA_SITE_BASE is not a scheme and host: "
                                                       "https://lumetra.example/app");
        QTest::newRow("another scheme") << std::optional<QByteArray>("ftp://lumetra.example")
                                        << QStringLiteral("LUMETRA_SITE_BASE is not a scheme and host: "
                                                          "ftp://lumetra.example");
    }
    void linksAreOffWithoutAUsableSite()
    {
        QFETCH(std::optional<QByteArray>, base);
        QFETCH(QString, reason);
        if (base)
            qputenv("LUMETRA_SITE_BASE", *base);
        else
            qunsetenv("LUMETRA_SITE_BASE");
        // An unset site is the default, not a mistake: only a malformed one warns.
        if (base && !base->isEmpty())
            QTest::ignoreMessage(QtWarningMsg, qPrintable(reason));
        else
            QTest::failOnWarning(QRegularExpression(QStringLiteral("LUMETRA_SITE_BASE")));
        // Created only after the message expectations are in place, so that a warning from the
        // constructor counts too. ignoreMessage() fails the test if its message never comes, so
        // the malformed rows require the warning and do not merely tolerate it.
        RecordingUrlLauncher launcher;
        AppInfo info(launcher, {});
        QVERIFY(!info.siteLinksAvailable());
        QCOMPARE(info.siteLinksUnavailableReason(), reason);
        // Asking for a link while the site is unusable must be harmless for each of them, not just
        // reported as unavailable.
        for (const auto link : {AppInfo::SiteLink::Support, AppInfo::SiteLink::Terms, AppInfo::SiteLink::Privacy})
            info.openSiteLink(link);
        QVERIFY(launcher.opened.isEmpty());
    }
};

LUMETRA_TEST_MAIN_WITH(TestAppInfo, QCoreApplication)
#include "tst_appinfo.moc"
