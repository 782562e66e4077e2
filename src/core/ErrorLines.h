#pragma once

#include <QLoggingCategory>

// The lines that report a failure our code caught and survived. They are the only lines of ours
// the console shows (see ConsoleRouting); the toolkit's, the web engine's and our operational lines
// go to the log file.
Q_DECLARE_LOGGING_CATEGORY(lumetraErrors)
