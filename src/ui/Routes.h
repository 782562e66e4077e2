#pragma once

#include <QObject>
#include <QString>

#include <optional>

class Preferences;

// The route table: "/" is the library screen, unless onboarding is unfinished, and "/onboarding"
// the first-run flow. The root view shows the screen of `location`.
class Routes : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString location READ location NOTIFY locationChanged)
    Q_PROPERTY(Screen screen READ screen NOTIFY screenChanged)

public:
    // The screens the root view shows, each a type of the views.
    enum class Screen { library, onboarding };
    Q_ENUM(Screen)

    // At the initial location "/", or where it redirects to.
    explicit Routes(const Preferences &preferences, QObject *parent = nullptr);

    std::optional<QString> redirect(const QString &path) const;

    QString location() const { return m_location; }
    // Any location the table does not name shows the library screen.
    Screen screen() const;
    Q_INVOKABLE void go(const QString &path);

Q_SIGNALS:
    void locationChanged();
    void screenChanged();

private:
    const Preferences &m_preferences;
    QString m_location;
};
