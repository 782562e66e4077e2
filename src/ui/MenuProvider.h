#pragma once


#include <QObject>
#include <QString>
#include <QUrl>

class Preferences;
class UrlLauncher;
class QQmlEngine;
class QJSEngine;

// The library screen's selected section, and its rate prompt.
class MenuProvider : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString selectedItem READ selectedItem NOTIFY selectedItemChanged)
    // The view file of the selected section, when that view is part of this build; else empty.
    Q_PROPERTY(QUrl sectionView READ sectionView NOTIFY selectedItemChanged)
    Q_PROPERTY(bool canRate READ canRate CONSTANT)
    // Why "Rate" is off; empty while it is on.
    Q_PROPERTY(QString ratingUnavailableReason READ ratingUnavailableReason CONSTANT)

public:
    // The rating link is read once, from Constants::storeRatingUrl().
    MenuProvider(Preferences &preferences, UrlLauncher &launcher, QObject *parent = nullptr);

    const QString &selectedItem() const { return m_selectedItem; }
    Q_INVOKABLE void setSelectedItem(const QString &name);
    Q_INVOKABLE void resetState();
    // The content view of a section by its name ("SongListView" for "Songs"); empty for any other name.
    static QString sectionViewName(const QString &section);
    QUrl sectionView() const;

    // Whether the rate prompt is due now: the app is not rated, the launch count is a multiple of 5
    // and the prompt has not been shown in this run. A true answer counts as shown.
    Q_INVOKABLE bool takeRatePrompt();
    // "Rate" is enabled: there is a rating link.
    bool canRate() const { return !m_ratingUrl.isEmpty(); }
    QString ratingUnavailableReason() const;
    // Opens the rating link; remembers that the app is rated only when the system opened it.
    Q_INVOKABLE bool rateApp();

Q_SIGNALS:
    // The section and its view.
    void selectedItemChanged();

private:
    Preferences &m_preferences;
    UrlLauncher &m_launcher;
    const QUrl m_ratingUrl;
    QString m_selectedItem;
    // The one MenuProvider lives for the run, so this is the run's flag.
    bool m_ratePromptShown = false;
};
