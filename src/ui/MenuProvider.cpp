#include "ui/MenuProvider.h"

#include "core/Constants.h"
#include "core/ErrorLines.h"
#include "core/Preferences.h"
#include "desktop/UrlLauncher.h"
#include "ui/ViewFiles.h"

#include <QDebug>
#include <QHash>

namespace {
const QString initialSection = QStringLiteral("Playing Queue");

// A malformed setting disables "Rate" rather than failing at every press.
QUrl ratingUrl()
{
    const QString text = Constants::storeRatingUrl().trimmed();
    if (text.isEmpty())
        return {};
    const QUrl url(text, QUrl::StrictMode);
    if (url.isValid() && !url.isRelative())
        return url;
    qCWarning(lumetraErrors).noquote() << QStringLiteral("LUMETRA_STORE_RATING_URL is not an absolute link, rating is off:") << text;
    return {};
}
}

MenuProvider::MenuProvider(Preferences &preferences, UrlLauncher &launcher, QObject *parent)
    : QObject(parent), m_preferences(preferences), m_launcher(launcher), m_ratingUrl(ratingUrl()),
      m_selectedItem(initialSection)
{
}

void MenuProvider::setSelectedItem(const QString &name)
{
    m_selectedItem = name;
    Q_EMIT selectedItemChanged();
}

void MenuProvider::resetState()
{
    setSelectedItem(initialSection);
}

QString MenuProvider::sectionViewName(const QString &section)
{
    static const QHash<QString, QString> views{
        {QStringLiteral("Playing Queue"), QStringLiteral("PlayingQueueListView")},
        {QStringLiteral("Artists"), QStringLiteral("ArtistListView")},
        {QStringLiteral("Albums"), QStringLiteral("AlbumListView")},
        {QStringLiteral("Songs"), QStringLiteral("SongListView")},
        {QStringLiteral("Playlists"), QStringLiteral("PlaylistListView")},
    };
    return views.value(section);
}

QUrl MenuProvider::sectionView() const
{
    const QString view = sectionViewName(m_selectedItem);
    return view.isEmpty() ? QUrl() : ViewFiles::find(QStringLiteral("screens/library/%1.qml").arg(view));
}

QString MenuProvider::ratingUnavailableReason() const
{
    return canRate() ? QString() : QStringLiteral("No store rating link is set for this build (LUMETRA_STORE_RATING_URL).");
}

bool MenuProvider::takeRatePrompt()
{
    if (m_preferences.hasRatedApp() || m_preferences.appOpenCount() % 5 != 0 || m_ratePromptShown)
        return false;
    m_ratePromptShown = true;
    return true;
}

bool MenuProvider::rateApp()
{
    if (!canRate() || !m_launcher.openUrl(m_ratingUrl))
        return false;
    m_preferences.setHasRatedApp(true);
    return true;
}
