/*
 * Keeps the app's current location in one shared object and maps it to a QML screen. A path given
 * to go() passes through redirect(), and the result is stored and announced by locationChanged, on
 * which QML reads both properties again.
 */
#include "app/Routes.h"

#include "core/Preferences.h"

#include <QDebug>
#include <QQmlEngine>

namespace {
const QString kLibrary = QStringLiteral("/");
const QString kOnboarding = QStringLiteral("/onboarding");
}

Routes *Routes::router()
{
    static Routes *instance = new Routes;
    return instance;
}

Routes *Routes::create(QQmlEngine *, QJSEngine *)
{
    // Without this the engine would treat the object it gets from create() as its own and delete
    // it, while router() still hands it out.
    QQmlEngine::setObjectOwnership(router(), QQmlEngine::CppOwnership);
    return router();
}

void Routes::init()
{
    router()->go(kLibrary);
}

Routes::Routes(QObject *parent) : QObject(parent) {}

std::optional<QString> Routes::redirect(const QString &path)
{
    if (path == kLibrary && !Preferences::onboardingCompleted())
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
