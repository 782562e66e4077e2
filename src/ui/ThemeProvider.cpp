/*
 * Reads and writes both view settings through the preference store; the look is also cached from
 * construction on, while the layout is asked of the store at each read.
 */
#include "ui/ThemeProvider.h"

#include "core/Preferences.h"

ThemeProvider::ThemeProvider(Preferences &preferences, QObject *parent)
    : QObject(parent), m_preferences(preferences), m_darkTheme(preferences.isDarkMode())
{
}

bool ThemeProvider::isListView() const
{
    return m_preferences.isListView();
}

void ThemeProvider::setDarkMode(bool value)
{
    m_preferences.setIsDarkMode(value);
    m_darkTheme = value;
    Q_EMIT isDarkModeChanged();
}

void ThemeProvider::setListView(bool value)
{
    m_preferences.setIsListView(value);
    Q_EMIT isListViewChanged();
}
