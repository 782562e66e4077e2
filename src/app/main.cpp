/*
 * Starts the player in a fixed order: console and web engine settings, the application object, the
 * command line, the claim to be the single running instance, then the holders and the QML engine
 * that shows them. An early step can end the run with its own exit code, before the data files are
 * touched. The long-lived objects are locals of main, so they are destroyed in reverse order after
 * the event loop ends: the engine goes before the network factory and the holders it uses.
 */
#include "app/BundledFonts.h"
#include "app/CommandLine.h"
#include "app/Composition.h"
#include "app/ConsoleRouting.h"
#include "app/HolderStress.h"
#include "app/LaunchRules.h"
#include "app/PlayerPageStart.h"
#include "app/SaveChurn.h"
#include "app/StartupProbe.h"
#include "artwork/CachingNetworkAccessFactory.h"
#include "core/AppLogger.h"
#include "core/ErrorGuards.h"
#include "core/Preferences.h"
#include "desktop/FileOpener.h"
#include "desktop/OpenRequest.h"
#include "desktop/SingleInstance.h"
#include "desktop/WindowControl.h"
#include "library/LibraryProvider.h"
#include "playback/EngineAudioOutput.h"
#include "playback/PlayerProviderWindows.h"

#include <QDBusConnection>
#include <QDebug>
#include <QIcon>
#include <QQmlApplicationEngine>
#include <QQmlExtensionPlugin>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QRandomGenerator>
#include <QtWebEngineQuick>

#include <unistd.h>

// The QML module is linked in statically; this import makes the linker keep its plugin and
// registers it.
Q_IMPORT_QML_PLUGIN(LumetraPlugin)

namespace {
// The web engine refuses to start as root unless its sandbox is off.
bool disableWebSandboxForRoot()
{
    // A variable that is already set is left alone whatever its value, and the result is then
    // false, so main does not report a change it did not make.
    if (::geteuid() != 0 || qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        return false;
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    return true;
}

// The launch's own console hears of files it cannot play, whichever process would play them.
void reportUnplayable(const QStringList &uris)
{
    // Two kinds of error are joined: addresses that give no local path, and local paths that give
    // no playable file.
    const OpenRequest::LocalPaths local = OpenRequest::localPathsOf(uris);
    for (const QString &error : local.errors + OpenRequest::playableFilesOf(local.paths).errors)
        qCritical().noquote() << error;
}
}

int main(int argc, char *argv[])
{
    ConsoleRouting::install();
    if (const auto exitCode = CommandLine::answerBeforeStart(argc, argv))
        return *exitCode;
    ErrorGuards::installTerminateHook();
    ConsoleRouting::configureWebEngine();
    EngineAudioOutput::configure();
    const bool sandboxDisabled = disableWebSandboxForRoot();
    // Context sharing and the web engine have to be set up before the application object is
    // constructed, because Qt reads both while it starts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QtWebEngineQuick::initialize();
    GuardedApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Lumetra"));
    QCoreApplication::setApplicationVersion(QStringLiteral(LUMETRA_VERSION));
    QQuickStyle::setStyle(QStringLiteral("Material"));
    // Desktops group the window with its entry by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.lumetra.Lumetra"));
    QGuiApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("io.github.lumetra.Lumetra"),
                                                    QIcon(QStringLiteral(":/assets/images/logo_lumetra.png"))));
    const CommandLine commandLine(QCoreApplication::arguments());
    if (!commandLine.error().isEmpty()) {
        qCritical().noquote() << commandLine.error() << "Try 'lumetra --help'.";
        return 2;
    }
    // This run ends before the instance claim, so it neither disturbs a player that is already
    // running nor loads the preferences.
    if (commandLine.startupFloor()) {
        BundledFonts::load();
        return StartupProbe::runFloor();
    }

    // Before anything touches the data files: a later launch only hands over to the owner.
    const QStringList fileUris = commandLine.fileUris();
    reportUnplayable(fileUris);
    SingleInstance instance;
    // The claim also passes on the files: if a running owner takes them, this process is done and
    // exits with 0. An owner that holds the claim without answering gives 1, which differs from
    // the 2 of a bad command line.
    switch (instance.claim(fileUris)) {
    case SingleInstance::Claim::owner:
        break;
    case SingleInstance::Claim::handedOver:
        return 0;
    case SingleInstance::Claim::ownerSilent:
        qCritical().noquote() << "Lumetra is already running (process" << instance.ownerPid() << ") but does not answer";
        return 1;
    }
    Preferences preferences;
    LaunchRules::countLaunch(preferences);
    LaunchRules::applyFrequencyRules(preferences);
    WindowControl *windowControl = nullptr; // the close sequence, once the holders it stops exist
    // The pointer is captured by reference, so the assignment made after the holders exist reaches
    // this callback. Until then it is null and a signal just quits, with no playback to stop.
    WindowControl::watchTerminationSignals([&windowControl] {
        if (windowControl)
            windowControl->onWindowClose();
        else
            QCoreApplication::quit();
    });
    AppLogger log;
    const ConsoleRouting::LogRoute logRoute(log);
    // Reported here and not where the variable was set, because the log route did not exist at
    // that point.
    if (sandboxDisabled)
        qInfo().noquote() << "Running as root: web engine sandbox disabled";
    // Declared before the engine so that it is destroyed after it: QML objects may use the holders
    // until the engine is gone.
    Composition holders(preferences, {});
    windowControl = &holders.window();
    QObject::connect(&instance, &SingleInstance::raiseRequested, &holders.window(), &WindowControl::raise);
    QObject::connect(&instance, &SingleInstance::openRequested, &holders.fileOpener(), &FileOpener::openUris);
    // A missing session bus costs the desktop controls but does not stop the start.
    if (!holders.publishMpris(QDBusConnection::sessionBus()))
        qInfo().noquote() << "MPRIS: no session bus; media keys and sound menus cannot reach the player";

    // Only the views need the fonts: the library's load has started before them.
    BundledFonts::load();
    CachingNetworkAccessFactory networkAccess; // outlives the engine
    QQmlApplicationEngine engine;
    engine.setNetworkAccessManagerFactory(&networkAccess);
    holders.attachTo(engine);
    // Queued because load() runs before exec(): an exit() called directly at that point would have
    // no event loop to end, while the queued call is delivered once the loop runs.
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreationFailed, &app,
                     [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/Lumetra/qml/MyWindowsApp.qml")));
    // A failed load leaves no root object. The window helpers are then skipped, and the queued
    // exit above ends the run with 1.
    if (auto *window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().first())) {
        new PlayerPageStart(*window, holders.library(), holders.player()); // owned by the window
        if (commandLine.startupProbe())
            new StartupProbe(*window); // owned by the window
    }
    // Files named on this launch are opened directly; those of later launches arrive through
    // openRequested.
    if (!fileUris.isEmpty())
        holders.fileOpener().openUris(fileUris);
    std::unique_ptr<SaveChurn> churn;
    if (const auto firstStep = commandLine.saveChurnFirstStep())
        churn = std::make_unique<SaveChurn>(SaveChurn::Holders{holders.library(), holders.player(), holders.playlists(),
                                                               holders.theme(), holders.artwork()},
                                            *firstStep, nullptr);
    // Like the churn object above, this stays null unless the command line asks for it. A run
    // without a given seed draws a random one.
    std::unique_ptr<HolderStress> stress;
    if (const auto run = commandLine.holderStress())
        stress = std::make_unique<HolderStress>(holders, run->length, run->seed.value_or(QRandomGenerator::system()->generate()));
    return app.exec();
}
