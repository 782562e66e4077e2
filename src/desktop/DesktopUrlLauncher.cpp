/*
 * Passes the URL to QDesktopServices and returns its result unchanged.
 */
#include "desktop/DesktopUrlLauncher.h"

#include <QDesktopServices>

bool DesktopUrlLauncher::openUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}
