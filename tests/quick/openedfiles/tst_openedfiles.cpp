#include "support/QuickRunSetup.h"

#include <QtQuickTest>

// A run whose library is the empty folder "music", onto which the test drops folders and files.
class Setup : public QuickRunSetup
{
    Q_OBJECT

public Q_SLOTS:
    void applicationAvailable() { startInLibrary(makeMusicFolder()); }
};

QUICK_TEST_MAIN_WITH_SETUP(openedfiles, Setup)
#include "tst_openedfiles.moc"
