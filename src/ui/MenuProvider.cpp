/*
 * Tracks which library section is selected and decides when and how the app asks to be rated. A
 * selection arrives as a displayed name and is stored together with the section it maps to. The
 * rating link is checked once, during construction, and an empty result keeps rating off for the
 * object's whole life.
 */
#include "ui/MenuProvider.h"

#include "core/Constants.h"
#include "core/ErrorLines.h"
#include "core/Preferences.h"
#include "desktop/UrlLauncher.h"

#include <QDebug>
#include <QHash>

#include <utility>

namespace {
const QString initialSection = QStringLiteral("Playing Queue");

// A malformed setting disables "Rate" rather than failing at every press.
QUrl ratingUrl()
{
    const QString text = Constants::storeRatingUrl().trimmed();
    if (text.isEmpty())
        return {};
    // Strict parsing makes a malformed text invalid instead of repairing it, and a text without a
    // scheme, such as "store/app", counts as relative. Both end in an empty URL, which canRate()
    // reads as off.
    const QUrl url(text, QUrl::StrictMode);
    if (url.isValid() && !url.isRelative())
        return url;
    qCWarning(lumetraErrors).noquote() << QStringLiteral("LUMETRA_STORE_RATING_URL is not an absolute link, rating is off:") << text;
    return {};
}
}

MenuProvider::MenuProvider(Preferences &preferences, UrlLauncher &launcher, QObject *parent)
    : QObject(parent), m_preferences(preferences), m_launcher(launcher), m_ratingUrl(ratingUrl()),
      m_selectedItem(initialSection), m_section(sectionNamed(initialSection))
{
}

void MenuProvider::setSelectedItem(const QString &name)
{
    m_selectedItem = name;
    const Section section = sectionNamed(name);
    // Name and section are both stored before the first signal, so a slot of either one reads a
    // matching pair. Going from one unknown name to another keeps `none`, and sectionChanged stays
    // silent.
    const bool sectionDiffers = std::exchange(m_section, section) != section;
    Q_EMIT selectedItemChanged();
    if (sectionDiffers)
        Q_EMIT sectionChanged();
}

void MenuProvider::resetState()
{
    setSelectedItem(initialSection);
}

MenuProvider::Section MenuProvider::sectionNamed(const QString &name)
{
    static const QHash<QString, Section> sections{
        {initialSection, Section::playingQueue},
        {QStringLiteral("Artists"), Section::artists},
        {QStringLiteral("Albums"), Section::albums},
        {QStringLiteral("Songs"), Section::songs},
        {QStringLiteral("Playlists"), Section::playlists},
    };
    return sections.value(name, Section::none);
}

QString MenuProvider::ratingUnavailableReason() const
{
    return canRate() ? QString() : QStringLiteral("No store rating link is set for this build (LUMETRA_STORE_RATING_URL).");
}

bool MenuProvider::takeRatePrompt()
{
    // At launch count 10 the first call answers true and a second one false; at 11 the remainder
    // is 1, so the answer is false and the flag stays unset.
    if (m_preferences.hasRatedApp() || m_preferences.appOpenCount() % 5 != 0 || m_ratePromptShown)
        return false;
    m_ratePromptShown = true;
    return true;
}

bool MenuProvider::rateApp()
{
    // The launcher is not reached without a link, and a launch it refuses leaves the app unrated,
    // so the prompt can still come up in a later run.
    if (!canRate() || !m_launcher.openUrl(m_ratingUrl))
        return false;
    m_preferences.setHasRatedApp(true);
    return true;
}
