/*
 * Builds a composition on scripted parts and starts its player page.
 */
#include "support/QuickHolders.h"

#include "app/BundledFonts.h"
#include "support/TestHolders.h"

// compositionOptions() uses m_launcher and m_webView while m_composition is being initialised, so
// both must stay declared before it.
QuickHolders::QuickHolders(Preferences &preferences, Options options)
    : m_composition(preferences, compositionOptions(std::move(options)))
{
    BundledFonts::load();
    m_composition.player().startPage();
}

Composition::Options QuickHolders::compositionOptions(Options options)
{
    Composition::Options made = TestHolders::scriptedRun(m_webView, m_launcher, std::move(options.folderPicks));
    if (options.realPlayerPage) {
        made.webView.reset();
        // Cleared along with the page it pointed to.
        m_webView = nullptr;
    }
    made.timerTick = options.timerTick;
    made.version = VersionInfo{options.version, QString()};
    return made;
}
