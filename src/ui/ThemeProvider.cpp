#include "ui/ThemeProvider.h"

#include "core/Preferences.h"

ThemeProvider::ThemeProvider(QObject *parent) : QObject(parent), m_darkTheme(Preferences::isDarkMode()) {}


bool ThemeProvider::isListView() const
{
    return Preferences::isListView();
}

void ThemeProvider::setDarkMode(bool value)
{
    Preferences::setIsDarkMode(value);
    m_darkTheme = value;
    Q_EMIT isDarkModeChanged();
}

void ThemeProvider::setListView(bool value)
{
    Preferences::setIsListView(value);
    Q_EMIT isListViewChanged();
}
