#pragma once

#include <QObject>

class QQmlEngine;
class QJSEngine;

// Holds the look in force (dark or light) and the collection layout (grid or list); both live in the
// preference store and every change notifies the views.
class ThemeProvider : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isDarkMode READ isDarkMode NOTIFY isDarkModeChanged)
    Q_PROPERTY(bool isListView READ isListView NOTIFY isListViewChanged)

public:
    // No default constructor: QML would make an instance of its own instead of taking the registered one.
    explicit ThemeProvider(QObject *parent);
    // The theme holder `main` registered.

    bool isDarkMode() const { return m_darkTheme; }
    bool isListView() const;

    Q_INVOKABLE void setDarkMode(bool value);
    Q_INVOKABLE void setListView(bool value);

Q_SIGNALS:
    void isDarkModeChanged();
    void isListViewChanged();

private:
    bool m_darkTheme;
};
