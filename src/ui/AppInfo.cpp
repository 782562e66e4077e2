/*
 * Prepares the version line and the product site's address once, at construction, and opens the
 * site's pages on request. The address is stored only after it passes the checks; otherwise it
 * stays an invalid QUrl, which is what turns the links off, and a reason is kept for display.
 */
#include "ui/AppInfo.h"

#include "core/Constants.h"
#include "core/ErrorLines.h"
#include "desktop/UrlLauncher.h"

#include <QCoreApplication>
#include <QDebug>

namespace {
QString versionLineOf(const VersionInfo &info)
{
    // Version "1.2" with build "7" gives "v1.2 (7)"; without a build number, "v1.2".
    QString line = QStringLiteral("v") + info.version;
    if (!info.buildNumber.isEmpty())
        line += QStringLiteral(" (") + info.buildNumber + u')';
    return line;
}

// The setting is a scheme, a host and an optional port; the pages' paths are appended to it.
bool isSiteBase(const QUrl &url)
{
    return url.isValid() && (url.scheme() == u"https" || url.scheme() == u"http") && !url.host().isEmpty()
           && url.userInfo().isEmpty() && (url.path().isEmpty() || url.path() == u"/") && !url.hasQuery()
           && !url.hasFragment();
}

QString pathOf(AppInfo::SiteLink link)
{
    switch (link) {
    case AppInfo::SiteLink::Support:
        return QStringLiteral("/support");
    case AppInfo::SiteLink::Terms:
        return QStringLiteral("/terms");
    case AppInfo::SiteLink::Privacy:
        return QStringLiteral("/privacy-policy");
    }
    // A new SiteLink needs its own case above: reaching this point is undefined behaviour.
    Q_UNREACHABLE();
}
}

VersionInfo VersionInfo::ofApplication()
{
    return {QCoreApplication::applicationVersion(), QStringLiteral(LUMETRA_BUILD_NUMBER)};
}

AppInfo::AppInfo(UrlLauncher &launcher, VersionInfo version, QObject *parent)
    : QObject(parent), m_launcher(launcher), m_versionLine(versionLineOf(version))
{
    const QString base = Constants::siteBase().trimmed();
    const QUrl url(base, QUrl::StrictMode);
    // An unset address is a normal build and is not logged, unlike a malformed one.
    if (base.isEmpty()) {
        m_unavailableReason = QStringLiteral("No product web site is set for this build (LUMETRA_SITE_BASE).");
    } else if (!isSiteBase(url)) {
        m_unavailableReason = QStringLiteral("LUMETRA_SITE_BASE is not a scheme and host: ") + base;
        qCWarning(lumetraErrors).noquote() << m_unavailableReason;
    } else {
        m_siteBase = url;
    }
}

void AppInfo::openSiteLink(SiteLink link)
{
    if (!siteLinksAvailable())
        return;
    QUrl page = m_siteBase;
    // Replaces a lone "/" in the base, so no double slash arises.
    page.setPath(pathOf(link));
    m_launcher.openUrl(page);
}
