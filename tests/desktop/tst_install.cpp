/*
 * Installs the built application once into a temporary prefix, then checks the files found there:
 * binary, desktop entry, metainfo, manual page and icons. The cases only read that prefix, so they
 * do not depend on each other, but they all need the install in initTestCase() to succeed; Qt Test
 * skips them if it fails. External tools run through run(), whose output becomes the failure
 * message.
 */
#include "support/SpawnedProcess.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

namespace {
// What a command printed and how it ended; a command that cannot run, or runs for two minutes,
// ends with -1.
SpawnedProcess::Finished run(const QString &program, const QStringList &arguments)
{
    using namespace std::chrono_literals;
    return SpawnedProcess::runToEnd(program, arguments, 120s).value_or(SpawnedProcess::Finished{});
}
}

// `cmake --install` into a temporary prefix, and the desktop's own validators on what it put there.
class TestInstall : public QObject
{
    Q_OBJECT

    QTemporaryDir m_prefix;

    QString installed(const QString &relative) const { return m_prefix.filePath(relative); }

private Q_SLOTS:
    void initTestCase()
    {
        // Installing does not build anything, so the build directory must already hold a finished
        // build.
        const SpawnedProcess::Finished install = run(QStringLiteral("cmake"), {QStringLiteral("--install"), QStringLiteral(LUMETRA_BINARY_DIR),
                                                              QStringLiteral("--prefix"), m_prefix.path()});
        QVERIFY2(install.exitCode == 0, install.output.constData());
    }

    void binaryIsInstalled()
    {
        const QFileInfo binary(installed(QStringLiteral("bin/lumetra")));
        QVERIFY(binary.isFile());
        QVERIFY(binary.isExecutable());
    }

    void desktopEntryValidates()
    {
        const QString entry = installed(QStringLiteral("share/applications/io.github.lumetra.Lumetra.desktop"));
        // Checked first, so that a file that was not installed is told apart from one the
        // validator rejects.
        QVERIFY(QFileInfo::exists(entry));
        const SpawnedProcess::Finished validation = run(QStringLiteral("desktop-file-validate"), {entry});
        // desktop-file-validate can print warnings and still exit with 0, so its output must be
        // empty too.
        QVERIFY2(validation.exitCode == 0 && validation.output.isEmpty(), validation.output.constData());
    }

    void metainfoValidates()
    {
        const QString metainfo = installed(QStringLiteral("share/metainfo/io.github.lumetra.Lumetra.metainfo.xml"));
        QVERIFY(QFileInfo::exists(metainfo));
        // Without network access the result does not hang on whether the addresses in the file can
        // be reached.
        const SpawnedProcess::Finished validation = run(QStringLiteral("appstreamcli"), {QStringLiteral("validate"), QStringLiteral("--no-net"), metainfo});
        // Only the exit code counts here, since appstreamcli also prints a report when it
        // succeeds.
        QVERIFY2(validation.exitCode == 0, validation.output.constData());
    }

    // Software centres show what the package opens and runs from <provides>; the desktop itself
    // goes by the entry. Both must say the same.
    void metainfoProvidesWhatTheEntryOpens()
    {
        QFile entry(installed(QStringLiteral("share/applications/io.github.lumetra.Lumetra.desktop")));
        QVERIFY(entry.open(QIODevice::ReadOnly | QIODevice::Text));
        QStringList entryMimeTypes;
        QString entryBinary;
        for (const QString &line : QString::fromUtf8(entry.readAll()).split(QLatin1Char('\n'))) {
            // "MimeType=" is 9 characters long, so mid(9) leaves the value. The list ends with a
            // semicolon by custom, and SkipEmptyParts drops the empty part after it. For Exec,
            // mid(5) and the first blank-separated word turn "Exec=lumetra %U" into "lumetra".
            if (line.startsWith(QLatin1String("MimeType=")))
                entryMimeTypes = line.mid(9).split(QLatin1Char(';'), Qt::SkipEmptyParts);
            else if (line.startsWith(QLatin1String("Exec=")))
                entryBinary = line.mid(5).section(QLatin1Char(' '), 0, 0);
        }
        QFile metainfo(installed(QStringLiteral("share/metainfo/io.github.lumetra.Lumetra.metainfo.xml")));
        QVERIFY(metainfo.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&metainfo);
        QStringList providedMimeTypes;
        QStringList providedBinaries;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            // readElementText() also moves the reader to the element's end tag, so the loop
            // carries on after it.
            if (xml.name() == QLatin1String("mediatype"))
                providedMimeTypes.append(xml.readElementText());
            else if (xml.name() == QLatin1String("binary"))
                providedBinaries.append(xml.readElementText());
        }
        // Broken XML ends the loop as well, since atEnd() is then true; without this check the
        // lists could be cut short unnoticed.
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        // Both lists are sorted because the two files may name the types in different orders.
        entryMimeTypes.sort();
        providedMimeTypes.sort();
        // Two empty lists would compare equal and prove nothing.
        QVERIFY(!entryMimeTypes.isEmpty());
        QCOMPARE(providedMimeTypes, entryMimeTypes);
        // Exactly one binary may be provided, the one the entry starts.
        QCOMPARE(providedBinaries, QStringList{entryBinary});
        QVERIFY(QFileInfo(installed(QStringLiteral("bin/") + entryBinary)).isExecutable());
    }

    void manualPageIsInstalled()
    {
        QFile page(installed(QStringLiteral("share/man/man1/lumetra.1")));
        QVERIFY(page.open(QIODevice::ReadOnly));
        // The version macro is joined into the literal at compile time, so a page made for another
        // version fails. The quotes before it are the empty date field.
        QVERIFY(page.readLine().startsWith(".TH LUMETRA 1 \"\" \"Lumetra " LUMETRA_VERSION "\""));
    }

    void iconsCoverEverySize_data()
    {
        QTest::addColumn<int>("size");
        for (const int size : {16, 24, 32, 48, 64, 128, 256, 512})
            QTest::addRow("%dpx", size) << size;
    }

    void iconsCoverEverySize()
    {
        QFETCH(int, size);
        // One arg() call fills both markers: 48 gives "48x48".
        const QImage icon(installed(QStringLiteral("share/icons/hicolor/%1x%1/apps/io.github.lumetra.Lumetra.png").arg(size)));
        // A missing or unreadable file loads as a null image of size 0x0, so this check covers
        // that too.
        QCOMPARE(icon.size(), QSize(size, size));
    }

    void scalableIconIsSvg()
    {
        QFile icon(installed(QStringLiteral("share/icons/hicolor/scalable/apps/io.github.lumetra.Lumetra.svg")));
        QVERIFY(icon.open(QIODevice::ReadOnly));
        QXmlStreamReader svg(&icon);
        QVERIFY(svg.readNextStartElement());
        QCOMPARE(svg.name().toString(), QStringLiteral("svg"));
        // Reads on to the end, since finding the root element only proves that the start of the
        // file parses.
        while (!svg.atEnd())
            svg.readNext();
        QVERIFY2(!svg.hasError(), qPrintable(svg.errorString()));
    }
};

LUMETRA_TEST_MAIN_WITH(TestInstall, QCoreApplication)
#include "tst_install.moc"
