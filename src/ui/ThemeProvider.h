#pragma once

#include <QObject>

class Preferences;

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
    explicit ThemeProvider(Preferences &preferences, QObject *parent = nullptr);

    bool isDarkMode() const { return m_darkTheme; }
    bool isListView() const;

    Q_INVOKABLE void setDarkMode(bool value);
    Q_INVOKABLE void setListView(bool value);

Q_SIGNALS:
    void isDarkModeChanged();
    void isListViewChanged();

private:
    Preferences &m_preferences;
    bool m_darkTheme;
};
