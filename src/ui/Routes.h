#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <optional>

class Preferences;

// The route table: "/" is the library screen, unless onboarding is unfinished, and "/onboarding"
// the first-run flow. The root view shows the screen of `location`.
class Routes : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString location READ location NOTIFY locationChanged)
    Q_PROPERTY(QUrl screen READ screen NOTIFY locationChanged)

public:
    // At the initial location "/", or where it redirects to.
    explicit Routes(const Preferences &preferences, QObject *parent = nullptr);

    std::optional<QString> redirect(const QString &path) const;

    QString location() const { return m_location; }
    QUrl screen() const;
    Q_INVOKABLE void go(const QString &path);

Q_SIGNALS:
    void locationChanged();

private:
    const Preferences &m_preferences;
    QString m_location;
};
