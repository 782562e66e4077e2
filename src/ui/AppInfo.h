#pragma once


#include <QObject>
#include <QString>
#include <QUrl>

class UrlLauncher;
class QQmlEngine;
class QJSEngine;

// The version of the running application.
struct VersionInfo
{
    QString version;
    QString buildNumber;

    // The application's version and the build number this binary was built with (LUMETRA_BUILD_NUMBER
    // at configure time; empty by default).
    static VersionInfo ofApplication();
};

// What the settings drawer shows about the application: its version line and the product web
// site's links.
class AppInfo : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString versionLine READ versionLine CONSTANT)
    Q_PROPERTY(bool siteLinksAvailable READ siteLinksAvailable CONSTANT)
    Q_PROPERTY(QString siteLinksUnavailableReason READ siteLinksUnavailableReason CONSTANT)

public:
    enum class SiteLink { Support, Terms, Privacy };
    Q_ENUM(SiteLink)

    // The site is read once, from Constants::siteBase().
    AppInfo(UrlLauncher &launcher, VersionInfo version, QObject *parent = nullptr);

    // "v" + version, then " (" + build number + ")" when there is one.
    const QString &versionLine() const { return m_versionLine; }
    bool siteLinksAvailable() const { return m_siteBase.isValid(); }
    // Why the links are off; empty while they are available.
    const QString &siteLinksUnavailableReason() const { return m_unavailableReason; }
    // Opens the page with the system's default handler; nothing happens when it cannot.
    Q_INVOKABLE void openSiteLink(AppInfo::SiteLink link);

private:
    UrlLauncher &m_launcher;
    const QString m_versionLine;
    QString m_unavailableReason;
    QUrl m_siteBase;
};
