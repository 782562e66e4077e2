#pragma once

#include <QString>

// The script texts the player sends to its page.
namespace PlayerScripts {
inline const QString initAudioContext = QStringLiteral("initAudioContext()");
inline const QString pause = QStringLiteral("pause()");
inline const QString play = QStringLiteral("play()");
inline const QString stopAll = QStringLiteral("stopAll()");
inline const QString position = QStringLiteral("position()");

QString playWithPath(const QString &url);
QString setSource(const QString &url);
// The ratio as the shortest decimal that reads back as the same double, with at least one digit
// after the point: "speed(1.0);", "speed(1.027272727);".
QString speed(double ratio);
// What the page multiplies the sound by, in the same form: "gain(0.125);".
QString gain(double factor);
QString seek(qint64 seconds);
QString loop(bool enabled);

// `serverUrl` + "/" + the path encoded as one URL component: everything but ASCII letters, digits
// and - _ . ! ~ * ' ( ) as %XX of its UTF-8 bytes. The result holds no quote and no backslash, so it
// can stand between the double quotes of a script.
QString trackUrl(const QString &serverUrl, const QString &path);
}
