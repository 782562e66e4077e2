#pragma once

#include "desktop/UrlLauncher.h"

#include <QList>

// Records the links it is asked to open instead of opening them, and answers as the test says.
class RecordingUrlLauncher : public UrlLauncher
{
public:
    bool openUrl(const QUrl &url) override
    {
        opened.append(url);
        return answer;
    }

    // What the system reports for every link.
    bool answer = true;
    QList<QUrl> opened;
};
