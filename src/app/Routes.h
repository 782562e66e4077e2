#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QQmlEngine;
class QJSEngine;

// The route table: "/" is the library screen, unless onboarding is unfinished, and "/onboarding"
// the first-run flow. The root view shows the screen of `location`.
class Routes : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString location READ location NOTIFY locationChanged)
    Q_PROPERTY(QUrl screen READ screen NOTIFY locationChanged)

public:
    static Routes *router();
    static Routes *create(QQmlEngine *, QJSEngine *);
    // Builds the router at the initial location "/".
    static void init();

    static std::optional<QString> redirect(const QString &path);

    QString location() const { return m_location; }
    QUrl screen() const;
    Q_INVOKABLE void go(const QString &path);

Q_SIGNALS:
    void locationChanged();

private:
    explicit Routes(QObject *parent = nullptr);
    QString m_location;
};
