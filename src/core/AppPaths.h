#pragma once

#include <QString>

// Where Lumetra keeps its files.
namespace AppPaths {
// The application-support folder, created owner-only (0700) when missing; it holds the library,
// the caches, the log and artwork.
QString applicationSupport();
// The user's documents folder (read only: the legacy library may sit there).
QString documents();
// The name of the platform records are made on: "linux" here, "windows" on Windows.
QString hostPlatformName();
}
