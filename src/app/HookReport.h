#pragma once

#include <QString>

// The test hooks (SaveChurn, HolderStress) tell what they do on the standard output, one line
// each as "<hook>: <line>", flushed at once: whoever reads them may kill the process next.
namespace HookReport {
void print(const char *hook, const QString &line);
}
