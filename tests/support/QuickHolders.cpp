#include "support/QuickHolders.h"

#include "app/BundledFonts.h"
#include "support/ScriptedFolderPicker.h"
#include "support/ScriptedWebView.h"
#include "support/TestHolders.h"

QuickHolders::QuickHolders(Preferences &preferences, Options options)
    : m_composition(preferences, compositionOptions(std::move(options)))
{
    BundledFonts::load();
    m_composition.player().startPage();
}

Composition::Options QuickHolders::compositionOptions(Options options)
{
    Composition::Options made;
    if (!options.realPlayerPage) {
        auto scripted = std::make_unique<ScriptedWebView>();
        m_webView = scripted.get();
        made.webView = std::move(scripted);
    }
    made.folderPicker = std::make_unique<ScriptedFolderPicker>(std::move(options.folderPicks));
    made.urlLauncher = &m_launcher;
    made.timerTick = options.timerTick;
    made.version = VersionInfo{options.version, QString()};
    made.libraryTiming = TestHolders::fastLibraryTiming();
    made.playerTiming = TestHolders::fastPlayerTiming();
    return made;
}
