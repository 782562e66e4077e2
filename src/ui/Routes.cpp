/*
 * Keeps the current location and derives the screen from it. Every change passes through `go`,
 * which applies the redirect first and then signals.
 */
#include "ui/Routes.h"

#include "core/Preferences.h"

#include <QDebug>

namespace {
const QString kLibrary = QStringLiteral("/");
const QString kOnboarding = QStringLiteral("/onboarding");
}

Routes::Routes(const Preferences &preferences, QObject *parent) : QObject(parent), m_preferences(preferences)
{
    go(kLibrary);
}

std::optional<QString> Routes::redirect(const QString &path) const
{
    if (path == kLibrary && !m_preferences.onboardingCompleted())
        return kOnboarding;
    return std::nullopt;
}

Routes::Screen Routes::screen() const
{
    return m_location == kOnboarding ? Screen::onboarding : Screen::library;
}

void Routes::go(const QString &path)
{
    // Redirecting before comparing makes "/" a no-op while onboarding is already shown and
    // unfinished.
    const QString target = redirect(path).value_or(path);
    if (target == m_location)
        return;
    // Taken before the assignment, since `screen` reads `m_location`.
    const Screen before = screen();
    m_location = target;
    qInfo().noquote() << "Route:" << m_location;
    Q_EMIT locationChanged();
    if (screen() != before)
        Q_EMIT screenChanged();
}
