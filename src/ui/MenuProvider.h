#pragma once


#include <QObject>
#include <QString>
#include <QUrl>

class Preferences;
class UrlLauncher;

// The library screen's selected section, and its rate prompt.
class MenuProvider : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString selectedItem READ selectedItem NOTIFY selectedItemChanged)
    // The section whose view the screen shows, by the name in `selectedItem`.
    Q_PROPERTY(Section section READ section NOTIFY sectionChanged)
    Q_PROPERTY(bool canRate READ canRate CONSTANT)
    // Why "Rate" is off; empty while it is on.
    Q_PROPERTY(QString ratingUnavailableReason READ ratingUnavailableReason CONSTANT)

public:
    // The library screen's sections; `none` for a name that is none of theirs, shown as an empty area.
    enum class Section { none, playingQueue, artists, albums, songs, playlists };
    Q_ENUM(Section)

    // The rating link is read once, from Constants::storeRatingUrl().
    MenuProvider(Preferences &preferences, UrlLauncher &launcher, QObject *parent = nullptr);

    const QString &selectedItem() const { return m_selectedItem; }
    Q_INVOKABLE void setSelectedItem(const QString &name);
    Q_INVOKABLE void resetState();
    // The section of a name as the header shows it ("Songs"); `none` for any other text.
    static Section sectionNamed(const QString &name);
    Section section() const { return m_section; }

    // Whether the rate prompt is due now: the app is not rated, the launch count is a multiple of 5
    // and the prompt has not been shown in this run. A true answer counts as shown.
    Q_INVOKABLE bool takeRatePrompt();
    // "Rate" is enabled: there is a rating link.
    bool canRate() const { return !m_ratingUrl.isEmpty(); }
    QString ratingUnavailableReason() const;
    // Opens the rating link; remembers that the app is rated only when the system opened it.
    Q_INVOKABLE bool rateApp();

Q_SIGNALS:
    // At every setSelectedItem(), even of the same name.
    void selectedItemChanged();
    void sectionChanged();

private:
    Preferences &m_preferences;
    UrlLauncher &m_launcher;
    const QUrl m_ratingUrl;
    QString m_selectedItem;
    Section m_section;
    // The one MenuProvider lives for the run, so this is the run's flag.
    bool m_ratePromptShown = false;
};
