#include "support/TestEnvironment.h"

#include "core/AppPaths.h"

#include <QDir>

TestEnvironment::TestEnvironment()
{
    const QString home = m_home.path();
    qputenv("HOME", home.toUtf8());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toUtf8());
    qputenv("XDG_DATA_HOME", (home + QStringLiteral("/.local/share")).toUtf8());
    qputenv("XDG_CACHE_HOME", (home + QStringLiteral("/.cache")).toUtf8());
    qputenv("XDG_DOCUMENTS_DIR", (home + QStringLiteral("/Documents")).toUtf8());
    QDir(home).mkpath(QStringLiteral("Documents"));
}

QString TestEnvironment::applicationSupport() const
{
    return AppPaths::applicationSupport();
}

QString TestEnvironment::documents() const
{
    return AppPaths::documents();
}
