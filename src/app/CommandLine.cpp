/*
 * Splits Lumetra's own arguments from the web engine's, parses them and keeps the results for the
 * getters to read. The constructor does all the parsing and value checks, so a CommandLine does
 * not change afterwards, and a wrong value shows up as an error text rather than an exit.
 * `answerBeforeStart` builds a short-lived CommandLine from the raw `argv`, only to see whether
 * help or the version was asked for.
 */
#include "app/CommandLine.h"

#include "desktop/OpenRequest.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

namespace {
const QString kWebEngineArguments = QStringLiteral("--webEngineArgs");

QStringList ownArguments(const QStringList &arguments)
{
    const qsizetype webEngineStart = arguments.indexOf(kWebEngineArguments);
    return webEngineStart < 0 ? arguments : arguments.first(webEngineStart);
}

// "<seconds>" or "<seconds>,<seed>": a length above 0 and a seed of 32 bits.
std::optional<CommandLine::HolderStressRun> parseHolderStress(const QString &value)
{
    // Splitting gives at least one part even for an empty value, so `parts[0]` exists; "1,2,3"
    // gives three and is refused.
    const QStringList parts = value.split(u',');
    if (parts.size() > 2)
        return std::nullopt;
    bool ok = false;
    const qint64 seconds = parts[0].toLongLong(&ok);
    if (!ok || seconds <= 0)
        return std::nullopt;
    CommandLine::HolderStressRun run{std::chrono::seconds(seconds), std::nullopt};
    if (parts.size() == 2) {
        // The conversion fails on a negative number, on one above 32 bits and on the empty seed of
        // "300,".
        const quint32 seed = parts[1].toUInt(&ok);
        if (!ok)
            return std::nullopt;
        run.seed = seed;
    }
    return run;
}
}

CommandLine::CommandLine(const QStringList &arguments)
{
    // Qt's own options are single-dash words (-platform, -reverse): read as letters they could
    // spell -v or -h.
    m_parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    m_parser.setApplicationDescription(
        QStringLiteral("Lumetra plays your music library retuned to a reference frequency of your choice."));
    // The flag has to be set before `addOptions`, since the parser stores copies of the options.
    for (QCommandLineOption *hook : {&m_startupProbe, &m_startupFloor, &m_saveChurn, &m_holderStressOption})
        hook->setFlags(QCommandLineOption::HiddenFromHelp);
    m_parser.addOptions({m_help, m_version, m_startupProbe, m_startupFloor, m_saveChurn, m_holderStressOption});
    m_parser.addPositionalArgument(QStringLiteral("files"), QStringLiteral("Audio files to play, as paths or file:// URIs."),
                                   QStringLiteral("[files...]"));
    // `parse` only reports failure, where `process` would print and exit. Options it knows stay
    // set even when another one is unknown, which `answerBeforeStart` relies on.
    if (!m_parser.parse(ownArguments(arguments))) {
        m_error = m_parser.errorText();
        return;
    }
    const QString workingFolder = QDir::currentPath();
    for (const QString &argument : m_parser.positionalArguments())
        m_fileUris.append(OpenRequest::uriOfArgument(argument, workingFolder));
    if (m_parser.isSet(m_saveChurn)) {
        bool ok = false;
        const qint64 first = m_parser.value(m_saveChurn).toLongLong(&ok);
        if (!ok || first < 0)
            m_error = QStringLiteral("--save-churn needs a step number of 0 or more, not '%1'.").arg(m_parser.value(m_saveChurn));
        else
            m_saveChurnFirstStep = first;
    }
    // This check comes last, so its message replaces the one from --save-churn when both values
    // are wrong.
    if (m_parser.isSet(m_holderStressOption)) {
        m_holderStress = parseHolderStress(m_parser.value(m_holderStressOption));
        if (!m_holderStress)
            m_error = QStringLiteral("--holder-stress needs a length in seconds above 0 and, after a comma, an optional "
                                     "seed from 0 to 4294967295 (as in 300 or 300,42), not '%1'.")
                          .arg(m_parser.value(m_holderStressOption));
    }
}

bool CommandLine::helpAsked() const
{
    return m_parser.isSet(m_help);
}

bool CommandLine::versionAsked() const
{
    return m_parser.isSet(m_version);
}

QString CommandLine::helpText() const
{
    return m_parser.helpText();
}

QString CommandLine::versionText()
{
    return QStringLiteral("Lumetra " LUMETRA_VERSION "\n");
}

bool CommandLine::startupProbe() const
{
    return m_parser.isSet(m_startupProbe);
}

bool CommandLine::startupFloor() const
{
    return m_parser.isSet(m_startupFloor);
}

std::optional<int> CommandLine::answerBeforeStart(int &argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    // Qt's own options are still among these and do not parse: a wrong option is told once the
    // application has taken them.
    const CommandLine line(arguments);
    // Help is looked at first, so it wins when both options are given.
    if (line.helpAsked()) {
        // The usage line names the program as the core application knows it; it needs no display.
        const QCoreApplication app(argc, argv);
        std::fputs(qPrintable(line.helpText()), stdout);
        return 0;
    }
    if (line.versionAsked()) {
        std::fputs(qPrintable(versionText()), stdout);
        return 0;
    }
    // Nothing was asked that ends the process here, so start-up goes on.
    return std::nullopt;
}
