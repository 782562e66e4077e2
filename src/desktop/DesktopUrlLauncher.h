#pragma once

#include "desktop/UrlLauncher.h"

// The desktop's default handlers, through QDesktopServices.
class DesktopUrlLauncher : public UrlLauncher
{
public:
    bool openUrl(const QUrl &url) override;
};
