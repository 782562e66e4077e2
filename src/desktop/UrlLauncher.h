#pragma once

#include <QUrl>

// Asks the system to open a link with its default handler (browser, store application).
class UrlLauncher
{
public:
    virtual ~UrlLauncher() = default;
    // Whether the system reports that the link was opened.
    virtual bool openUrl(const QUrl &url) = 0;
};
