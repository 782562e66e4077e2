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

QUrl Routes::screen() const
{
    if (m_location == kOnboarding)
        return QUrl(QStringLiteral("qrc:/Lumetra/qml/screens/onboarding/OnboardingFlowScreen.qml"));
    return QUrl(QStringLiteral("qrc:/Lumetra/qml/screens/library/LibraryScreen.qml"));
}

void Routes::go(const QString &path)
{
    const QString target = redirect(path).value_or(path);
    if (target == m_location)
        return;
    m_location = target;
    qInfo().noquote() << "Route:" << m_location;
    Q_EMIT locationChanged();
}
