#pragma once

#include <QString>
#include <QStringList>

// Files handed to Lumetra to play: from its command line, a later launch, MPRIS OpenUri or a drop.
// They travel as file:// URIs, which carry any name a file system allows, and become local paths
// only where they are played.
namespace OpenRequest {
// A command-line argument as a URI: a URI as given, a path made absolute against `workingFolder`
// (that of the launch, which may not be the running instance's).
QString uriOfArgument(const QString &argument, const QString &workingFolder);

struct LocalPaths
{
    QStringList paths;
    QStringList errors; // one line for each URI that names no local file, naming it
};
// The local paths that the URIs name, in their order.
LocalPaths localPathsOf(const QStringList &uris);

struct PlayableFiles
{
    QStringList realPaths; // every link resolved
    QStringList errors;    // one line for each path that is not a playable file, naming it
};
// Which paths are audio files Lumetra plays: they exist, are regular files of a supported
// extension and are not empty. Reads the disk; call it off the UI thread.
PlayableFiles playableFilesOf(const QStringList &paths);
}
