#pragma once

#include "core/PlayMode.h"

#include <QDateTime>
#include <QSettings>
#include <QStringList>

#include <memory>
#include <optional>

// The typed front of the preference store. A write changes the in-memory value at once and reaches
// the owner-only file later. A stored value of the wrong type or outside its range reads as missing.
class Preferences
{
public:
    // Opens the store; must run before any accessor. Calling it again re-reads the file.
    static void load();
    // Writes pending changes to disk now (tests and shutdown; callers never need to wait).
    static void sync();
    // Writes pending changes and closes the store; the next accessor opens it again. A store left
    // open writes when the process exits, after a test's temporary home is gone.
    static void close();
    static QString filePath();

    static qint64 appOpenCount();
    static void setAppOpenCount(qint64 value);
    static std::optional<QString> appleMusicToken();
    static void setAppleMusicToken(const std::optional<QString> &value);
    static std::optional<QDateTime> appleMusicTokenExpiration();
    static void setAppleMusicTokenExpiration(const std::optional<QDateTime> &value);
    static QStringList folderPaths();
    static void setFolderPaths(const QStringList &value);
    static int frequencyIndex();
    static void setFrequencyIndex(int value);
    static bool hasRatedApp();
    static void setHasRatedApp(bool value);
    static bool isDarkMode();
    static void setIsDarkMode(bool value);
    static bool isListView();
    static void setIsListView(bool value);
    static std::optional<qint64> lastAppFrequency();
    static void setLastAppFrequency(qint64 value);
    static std::optional<QString> lastOnboardingError();
    static void setLastOnboardingError(const std::optional<QString> &value);
    static std::optional<qint64> lastScanFileCount();
    static void setLastScanFileCount(qint64 value);
    static std::optional<qint64> lastScanFolderCount();
    static void setLastScanFolderCount(qint64 value);
    static std::optional<QString> lastScanFolderHash();
    static void setLastScanFolderHash(const QString &value);
    static std::optional<QString> lastSongPath();
    static void setLastSongPath(const QString &value);
    static qint64 lastSongTime();
    static void setLastSongTime(qint64 seconds);
    static bool onboardingArtworkSyncCompleted();
    static void setOnboardingArtworkSyncCompleted(bool value);
    static bool onboardingArtworkSyncSkipped();
    static void setOnboardingArtworkSyncSkipped(bool value);
    static bool onboardingCompleted();
    static void setOnboardingCompleted(bool value);
    static bool onboardingLibraryScanCompleted();
    static void setOnboardingLibraryScanCompleted(bool value);
    static PlayMode playMode();
    static void setPlayMode(PlayMode value);
    static std::optional<double> scanMsPerFile();
    static void setScanMsPerFile(double value);

    // The date-time text of "appleMusicTokenExpiration": "yyyy-MM-dd HH:mm:ss.zzz", plus three
    // digits of microseconds when these are not zero.
    static QString formatDateTime(const QDateTime &value);
    static std::optional<QDateTime> parseDateTime(const QString &text);

private:
    static QSettings &store();
    static std::optional<qint64> readInteger(const QString &key);
    static std::optional<bool> readBoolean(const QString &key);
    static std::optional<QString> readText(const QString &key);
    static void writeOptionalText(const QString &key, const std::optional<QString> &value);

    static std::unique_ptr<QSettings> _prefs;
};
