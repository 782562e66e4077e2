/*
 * Sets the home and XDG variables to paths inside the temporary folder and asks AppPaths where the
 * application then keeps its files. The variables belong to the whole process and are not put back
 * afterwards.
 */
#include "support/TestEnvironment.h"

#include "core/AppPaths.h"

#include <QDir>
#include <QFile>

TestEnvironment::TestEnvironment()
{
    const QString home = m_home.path();
    qputenv("HOME", home.toUtf8());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toUtf8());
    qputenv("XDG_DATA_HOME", (home + QStringLiteral("/.local/share")).toUtf8());
    qputenv("XDG_CACHE_HOME", (home + QStringLiteral("/.cache")).toUtf8());
    qputenv("XDG_DOCUMENTS_DIR", (home + QStringLiteral("/Documents")).toUtf8());
    QDir(home).mkpath(QStringLiteral("Documents"));
    // Sound and D-Bus clients of the web engine keep their sockets here rather than in /tmp.
    const QString runtime = home + QStringLiteral("/runtime");
    QDir(home).mkpath(QStringLiteral("runtime"));
    // The XDG base directory specification wants the runtime folder open to its owner alone, and
    // clients may refuse one with wider access.
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
}

QString TestEnvironment::applicationSupport() const
{
    return AppPaths::applicationSupport();
}

QString TestEnvironment::documents() const
{
    return AppPaths::documents();
}
