#include "app/BundledFonts.h"
#include "app/CommandLine.h"
#include "app/ConsoleRouting.h"
#include "app/HolderWiring.h"
#include "app/LaunchRules.h"
#include "app/PlayerPageStart.h"
#include "app/SaveChurn.h"
#include "app/StartupProbe.h"
#include "artwork/ArtworkService.h"
#include "artwork/CachingNetworkAccessFactory.h"
#include "core/AppLogger.h"
#include "core/ErrorGuards.h"
#include "core/Preferences.h"
#include "core/TaskGuard.h"
#include "desktop/DesktopUrlLauncher.h"
#include "desktop/mpris/MprisBusObject.h"
#include "desktop/mpris/MprisService.h"
#include "desktop/QmlFolderPicker.h"
#include "desktop/SingleInstance.h"
#include "desktop/WindowControl.h"
#include "library/LibraryProvider.h"
#include "playback/EngineAudioOutput.h"
#include "playback/PlayerProviderWindows.h"
#include "playback/WebEngineWebView.h"
#include "playlists/PlaylistProvider.h"
#include "search/SearchProvider.h"
#include "ui/AppInfo.h"
#include "ui/LibraryActions.h"
#include "ui/ListModels.h"
#include "ui/MenuProvider.h"
#include "ui/OnboardingCoordinator.h"
#include "ui/PlaylistActions.h"
#include "ui/Routes.h"
#include "ui/SongActions.h"
#include "ui/ThemeProvider.h"
#include "ui/TimerProvider.h"
#include "ui/ViewHolders.h"

#include <QCoroTask>
#include <QDBusConnection>
#include <QDebug>
#include <QIcon>
#include <QQmlApplicationEngine>
#include <QQmlExtensionPlugin>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QtWebEngineQuick>

#include <unistd.h>

Q_IMPORT_QML_PLUGIN(LumetraPlugin)

namespace {
// The web engine refuses to start as root unless its sandbox is off.
bool disableWebSandboxForRoot()
{
    if (::geteuid() != 0 || qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        return false;
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    return true;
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
    if (commandLine.startupFloor()) {
        BundledFonts::load();
        return StartupProbe::runFloor();
    }

    // Before anything touches the data files: a later launch only hands over to the owner.
    SingleInstance instance;
    switch (instance.claim()) {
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
    WindowControl::watchTerminationSignals([&windowControl] {
        if (windowControl)
            windowControl->onWindowClose();
        else
            QCoreApplication::quit();
    });
    AppLogger::init();
    ConsoleRouting::logOpened();
    if (sandboxDisabled)
        AppLogger::writeLine(QStringLiteral("Running as root: web engine sandbox disabled"));
    ArtworkService artwork(preferences);
    waitForGuarded(artwork.init()); // caches and token are ready before the first screen
    Routes routes(preferences);

    // The composition root: every long-lived holder of the run, wired here and nowhere else. The
    // player starts the audio server before the first screen and its page once the screen shows the
    // library; the library's start-up load restores the last song into it.
    LibraryParts libraryParts;
    HolderWiring::useArtworkService(libraryParts, artwork);
    LibraryProvider library(preferences, std::move(libraryParts));
    PlayerProviderWindows player(preferences, std::make_unique<WebEngineWebView>(), library.libraryPlaylist());
    PlaylistProvider playlists(nullptr);
    ThemeProvider theme(preferences);
    TimerProvider timer(player);
    WindowControl window(player, library);
    windowControl = &window;
    DesktopUrlLauncher urlLauncher;
    MenuProvider menu(preferences, urlLauncher);
    AppInfo appInfo(urlLauncher, VersionInfo::ofApplication());
    SearchProvider search(library, player);
    OnboardingCoordinator onboarding(preferences, library, artwork);
    PlaylistActions playlistActions(library, player, playlists);
    SongActions songActions(library, player, playlists);
    LibraryActions libraryActions(library, player);
    ListModels listModels({library, player, playlists, search, &artwork});
    HolderWiring::connectLibraryToPlayer(library, player);
    HolderWiring::connectPlaylistsToPlayer(playlists, player);
    HolderWiring::connectArtworkToHolders(artwork, library, player);
    HolderWiring::connectSearchToMenu(search, menu);
    QObject::connect(&instance, &SingleInstance::raiseRequested, &window, &WindowControl::raise);
    MprisService mpris(player, window);
    MprisBusObject mprisObject(mpris);
    if (!mprisObject.publish(QDBusConnection::sessionBus()))
        AppLogger::writeLine(QStringLiteral("MPRIS: no session bus; media keys and sound menus cannot reach the player"));

    const ViewHolders viewHolders{&library, &player, &playlists, &theme, &timer, &window, &menu, &appInfo, &search,
                                  &onboarding, &playlistActions, &songActions, &libraryActions, &listModels, &routes};
    // Only the views need the fonts: the library's load has started before them.
    BundledFonts::load();
    CachingNetworkAccessFactory networkAccess; // outlives the engine
    QQmlApplicationEngine engine;
    engine.setNetworkAccessManagerFactory(&networkAccess);
    ViewHolders::attach(engine, viewHolders);
    library.setFolderPicker(std::make_unique<QmlFolderPicker>(&engine));
    engine.addImportPath(QStringLiteral("qrc:/"));
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreationFailed, &app,
                     [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    engine.load(QUrl(QStringLiteral("qrc:/Lumetra/qml/MyWindowsApp.qml")));
    if (auto *window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().first())) {
        new PlayerPageStart(*window, library, player); // owned by the window
        if (commandLine.startupProbe())
            new StartupProbe(*window); // owned by the window
    }
    std::unique_ptr<SaveChurn> churn;
    if (const auto firstStep = commandLine.saveChurnFirstStep())
        churn = std::make_unique<SaveChurn>(SaveChurn::Holders{library, player, playlists, theme, artwork}, *firstStep, nullptr);
    return app.exec();
}
