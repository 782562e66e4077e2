/*
 * Looks each endpoint up in the environment at every call and caches nothing.
 */
#include "core/Constants.h"

#include <QtGlobal>

namespace {
QString setting(const char *variable, const QString &fallback)
{
    // A variable set to empty text still counts as set and replaces the fallback.
    return qEnvironmentVariableIsSet(variable) ? qEnvironmentVariable(variable) : fallback;
}
}

namespace Constants {

QString storeRatingUrl()
{
    return setting("LUMETRA_STORE_RATING_URL", {});
}

QString catalogBase()
{
    return setting("LUMETRA_CATALOG_BASE", QStringLiteral("https://api.music.apple.com"));
}

QString tokenBase()
{
    return setting("LUMETRA_TOKEN_BASE", {});
}

QString siteBase()
{
    return setting("LUMETRA_SITE_BASE", {});
}

} // namespace Constants
