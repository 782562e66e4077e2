#pragma once

#include "library/LibraryDatabase.h"

#include <QProcessEnvironment>
#include <QString>

#include <vector>

// Private homes for the application as the benchmarks start it.
namespace BenchHome {
// The home's one music folder.
QString musicFolder(const QString &home);
// Onboarding done, the rate prompt off, the music folder made and chosen, and `tracks` in the
// library's database.
void prepare(const QString &home, std::vector<DbTrack> tracks);
// This process's environment with the home and its XDG folders pointed at `home`.
QProcessEnvironment environment(const QString &home);
}
