#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>

#include <chrono>
#include <optional>

// What Lumetra reads from its command line. A user has --help and --version; the hooks that the
// tests and benchmarks pass are accepted as well but left out of --help. What follows
// --webEngineArgs is Chromium's, and the web engine reads it itself.
class CommandLine
{
public:
    // `arguments` start with the program, as the application leaves them once it has taken Qt's own
    // (-platform, -display …).
    explicit CommandLine(const QStringList &arguments);

    // What is wrong with the arguments, for the console; empty when they parse.
    QString error() const { return m_error; }
    bool helpAsked() const;
    bool versionAsked() const;
    QString helpText() const;
    static QString versionText();

    // "--startup-probe": report the marks of start-up (StartupProbe).
    bool startupProbe() const;
    // "--startup-floor": show an empty window instead of the application, report its first frame
    // and quit (StartupProbe::runFloor).
    bool startupFloor() const;
    // "--save-churn=<first step>": keep changing what a user can change (SaveChurn).
    std::optional<qint64> saveChurnFirstStep() const { return m_saveChurnFirstStep; }
    // "--holder-stress=<seconds>[,<seed>]": act at random through the holders for that long, then
    // quit (HolderStress). Without a seed the run picks one.
    struct HolderStressRun
    {
        std::chrono::seconds length;
        std::optional<quint32> seed;
        bool operator==(const HolderStressRun &) const = default;
    };
    std::optional<HolderStressRun> holderStress() const { return m_holderStress; }
    // The files to play, as URIs: paths made absolute against the launch's working folder.
    QStringList fileUris() const { return m_fileUris; }

    // Answers --help and --version on the standard output before any application object exists,
    // so that both work without a display. The exit code when the process ends there.
    static std::optional<int> answerBeforeStart(int &argc, char **argv);

private:
    QCommandLineParser m_parser;
    const QCommandLineOption m_help{{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Shows this help and exits.")};
    const QCommandLineOption m_version{{QStringLiteral("v"), QStringLiteral("version")}, QStringLiteral("Shows the version and exits.")};
    QCommandLineOption m_startupProbe{QStringLiteral("startup-probe")};
    QCommandLineOption m_startupFloor{QStringLiteral("startup-floor")};
    QCommandLineOption m_saveChurn{QStringLiteral("save-churn"), QString(), QStringLiteral("first step")};
    QCommandLineOption m_holderStressOption{QStringLiteral("holder-stress"), QString(), QStringLiteral("seconds[,seed]")};
    QString m_error;
    std::optional<qint64> m_saveChurnFirstStep;
    std::optional<HolderStressRun> m_holderStress;
    QStringList m_fileUris;
};
