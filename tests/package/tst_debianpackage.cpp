#include "support/TestEnvironment.h"

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QtTest>

namespace {
QString sourceFile(const char *relative)
{
    QFile file(QStringLiteral(LUMETRA_SOURCE_DIR "/") + QLatin1String(relative));
    return file.open(QIODevice::ReadOnly | QIODevice::Text) ? QString::fromUtf8(file.readAll()) : QString();
}

// The packages of the named groups in scripts/packages.txt ("<group> <package>" lines).
QStringList packagesOf(const QStringList &groups)
{
    QStringList packages;
    for (const QString &line : sourceFile("scripts/packages.txt").split(QLatin1Char('\n'))) {
        const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (fields.size() == 2 && groups.contains(fields[0]))
            packages.append(fields[1]);
    }
    return packages;
}

// A field of debian/control, its continuation lines joined; `paragraph` counts from 0 (the source).
QString controlField(int paragraph, const QString &name)
{
    const QStringList paragraphs = sourceFile("debian/control").split(QStringLiteral("\n\n"), Qt::SkipEmptyParts);
    if (paragraph >= paragraphs.size())
        return {};
    const QRegularExpression field(QStringLiteral("^%1:(.*(?:\\n[ \\t].*)*)").arg(QRegularExpression::escape(name)),
                                   QRegularExpression::MultilineOption);
    return field.match(paragraphs[paragraph]).captured(1);
}

// The package names a relation field names by hand: without versions, architectures and build
// profiles, and without substitutions such as ${shlibs:Depends}.
QStringList namedPackages(const QString &relations)
{
    static const QRegularExpression name(QStringLiteral("^\\s*([a-z0-9][a-z0-9.+-]+)"));
    QStringList packages;
    for (const QString &relation : relations.split(QLatin1Char(','))) {
        for (const QString &alternative : relation.split(QLatin1Char('|'))) {
            if (const QRegularExpressionMatch match = name.match(alternative); match.hasMatch())
                packages.append(match.captured(1));
        }
    }
    return packages;
}

// The version of the first <release>, the latest by AppStream's order.
QString latestRelease(const QString &metainfo)
{
    QXmlStreamReader xml(metainfo);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("release"))
            return xml.attributes().value(QLatin1String("version")).toString();
    }
    return {};
}

QString difference(QStringList wanted, QStringList listed)
{
    wanted.sort();
    listed.sort();
    QStringList missing;
    QStringList extra;
    for (const QString &package : wanted)
        if (!listed.contains(package))
            missing.append(package);
    for (const QString &package : listed)
        if (!wanted.contains(package))
            extra.append(package);
    return QStringLiteral("missing: %1; not in packages.txt: %2").arg(missing.join(QLatin1Char(' ')), extra.join(QLatin1Char(' ')));
}
}

// debian/ beside the rest of the tree: the package's relations against scripts/packages.txt, and
// its version against the project's.
class TestDebianPackage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void relationsFollowPackagesTxt_data()
    {
        QTest::addColumn<int>("paragraph");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("groups");
        QTest::addColumn<QStringList>("besides");
        // The views compile against the QML modules they import, so the build needs the run group too.
        QTest::newRow("Build-Depends") << 0 << QStringLiteral("Build-Depends") << QStringList{"build", "run"}
                                       << QStringList{"debhelper-compat"};
        QTest::newRow("Depends") << 1 << QStringLiteral("Depends") << QStringList{"run"} << QStringList{};
    }

    void relationsFollowPackagesTxt()
    {
        QFETCH(int, paragraph);
        QFETCH(QString, field);
        QFETCH(QStringList, groups);
        QFETCH(QStringList, besides);
        const QStringList wanted = packagesOf(groups) + besides;
        QVERIFY(!packagesOf(groups).isEmpty());
        const QStringList listed = namedPackages(controlField(paragraph, field));
        QCOMPARE(listed.size(), QSet<QString>(listed.begin(), listed.end()).size());
        QVERIFY2(QSet<QString>(wanted.begin(), wanted.end()) == QSet<QString>(listed.begin(), listed.end()),
                 qPrintable(difference(wanted, listed)));
    }

    // The linked libraries come from dh_shlibdeps, the debhelper tools' own from misc.
    void dependsOnWhatItLinks()
    {
        const QString depends = controlField(1, QStringLiteral("Depends"));
        QVERIFY2(depends.contains(QLatin1String("${shlibs:Depends}")) && depends.contains(QLatin1String("${misc:Depends}")),
                 qPrintable(depends));
    }

    void versionIsTheProjects_data()
    {
        QTest::addColumn<QString>("version");
        static const QRegularExpression changelog(QStringLiteral("^lumetra \\(([^-)]+)-[^)]+\\)"));
        QTest::newRow("debian/changelog") << changelog.match(sourceFile("debian/changelog")).captured(1);
        QTest::newRow("metainfo's latest release") << latestRelease(sourceFile("data/io.github.lumetra.Lumetra.metainfo.xml"));
    }

    void versionIsTheProjects()
    {
        QTEST(QStringLiteral(LUMETRA_VERSION), "version");
    }
};

LUMETRA_TEST_MAIN_WITH(TestDebianPackage, QCoreApplication)
#include "tst_debianpackage.moc"
