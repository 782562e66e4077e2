/*
 * Installs the built application into a temporary folder and checks what arrives there: the
 * executable, the desktop entry, the metainfo and the icons. The installation runs once in
 * initTestCase, and the other tests only read its result; Qt Test does not run them if it fails.
 * Outside programs go through one helper that returns exit code and output together.
 */
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

namespace {
struct Outcome
{
    // Stays -1 when a program could not start, crashed or ran too long, so a check for 0 fails in
    // those cases too.
    int exitCode = -1;
    QString output;
};

Outcome run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    // Error output is merged in, so failure messages show it and desktopEntryValidates can demand
    // that nothing at all was printed.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // The limit is two minutes. The exit status is checked as well because an exit code means
    // nothing after a crash.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAll())};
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
        const Outcome install = run(QStringLiteral("cmake"), {QStringLiteral("--install"), QStringLiteral(LUMETRA_BINARY_DIR),
                                                              QStringLiteral("--prefix"), m_prefix.path()});
        QVERIFY2(install.exitCode == 0, qPrintable(install.output));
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
        QVERIFY(QFileInfo::exists(entry));
        const Outcome validation = run(QStringLiteral("desktop-file-validate"), {entry});
        // Warnings can leave the exit code at 0, so printed text counts as a failure too.
        QVERIFY2(validation.exitCode == 0 && validation.output.isEmpty(), qPrintable(validation.output));
    }

    void metainfoValidates()
    {
        const QString metainfo = installed(QStringLiteral("share/metainfo/io.github.lumetra.Lumetra.metainfo.xml"));
        QVERIFY(QFileInfo::exists(metainfo));
        // Without network checks the result does not depend on a connection.
        const Outcome validation = run(QStringLiteral("appstreamcli"), {QStringLiteral("validate"), QStringLiteral("--no-net"), metainfo});
        QVERIFY2(validation.exitCode == 0, qPrintable(validation.output));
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
        const QImage icon(installed(QStringLiteral("share/icons/hicolor/%1x%1/apps/io.github.lumetra.Lumetra.png").arg(size)));
        // A missing or unreadable file gives a null image of size 0x0, so this comparison catches
        // that as well.
        QCOMPARE(icon.size(), QSize(size, size));
    }

    void scalableIconIsSvg()
    {
        QFile icon(installed(QStringLiteral("share/icons/hicolor/scalable/apps/io.github.lumetra.Lumetra.svg")));
        QVERIFY(icon.open(QIODevice::ReadOnly));
        QXmlStreamReader svg(&icon);
        QVERIFY(svg.readNextStartElement());
        QCOMPARE(svg.name().toString(), QStringLiteral("svg"));
        // XML errors surface only where the reader meets them, so the whole file is read; atEnd
        // also turns true on an error, which ends the loop.
        while (!svg.atEnd())
            svg.readNext();
        QVERIFY2(!svg.hasError(), qPrintable(svg.errorString()));
    }
};

LUMETRA_TEST_MAIN_WITH(TestInstall, QCoreApplication)
#include "tst_install.moc"
