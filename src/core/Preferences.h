#pragma once

#include "core/LevelingMode.h"
#include "core/PlayMode.h"

#include <QDateTime>
#include <QSettings>
#include <QStringList>

#include <optional>

// The typed front of the preference store. A write changes the in-memory value at once and reaches
// the owner-only file later. A stored value of the wrong type or outside its range reads as missing.
class Preferences
{
public:
    // Opens the current user's store, creating its file owner-only. Pending writes reach the disk
    // when the object goes, at the latest: destroy it before the home it writes to.
    Preferences();
    ~Preferences();
    Preferences(const Preferences &) = delete;
    Preferences &operator=(const Preferences &) = delete;

    // Writes pending changes to disk now (tests and shutdown; callers never need to wait).
    void sync();
    QString filePath() const;

    qint64 appOpenCount() const;
    void setAppOpenCount(qint64 value);
    std::optional<QString> appleMusicToken() const;
    void setAppleMusicToken(const std::optional<QString> &value);
    std::optional<QDateTime> appleMusicTokenExpiration() const;
    void setAppleMusicTokenExpiration(const std::optional<QDateTime> &value);
    QStringList folderPaths() const;
    void setFolderPaths(const QStringList &value);
    int frequencyIndex() const;
    void setFrequencyIndex(int value);
    bool hasRatedApp() const;
    void setHasRatedApp(bool value);
    bool isDarkMode() const;
    void setIsDarkMode(bool value);
    bool isListView() const;
    void setIsListView(bool value);
    std::optional<qint64> lastAppFrequency() const;
    void setLastAppFrequency(qint64 value);
    std::optional<QString> lastOnboardingError() const;
    void setLastOnboardingError(const std::optional<QString> &value);
    std::optional<qint64> lastScanFileCount() const;
    void setLastScanFileCount(qint64 value);
    std::optional<qint64> lastScanFolderCount() const;
    void setLastScanFolderCount(qint64 value);
    std::optional<QString> lastScanFolderHash() const;
    void setLastScanFolderHash(const QString &value);
    std::optional<QString> lastSongPath() const;
    void setLastSongPath(const QString &value);
    qint64 lastSongTime() const;
    void setLastSongTime(qint64 seconds);
    bool onboardingArtworkSyncCompleted() const;
    void setOnboardingArtworkSyncCompleted(bool value);
    bool onboardingArtworkSyncSkipped() const;
    void setOnboardingArtworkSyncSkipped(bool value);
    bool onboardingCompleted() const;
    void setOnboardingCompleted(bool value);
    bool onboardingLibraryScanCompleted() const;
    void setOnboardingLibraryScanCompleted(bool value);
    PlayMode playMode() const;
    void setPlayMode(PlayMode value);
    std::optional<double> scanMsPerFile() const;
    void setScanMsPerFile(double value);
    // 0 to 100, the playing bar's slider position.
    int volume() const;
    void setVolume(int value);
    LevelingMode volumeLeveling() const;
    void setVolumeLeveling(LevelingMode value);

    // The date-time text of "appleMusicTokenExpiration": "yyyy-MM-dd HH:mm:ss.zzz", plus three
    // digits of microseconds when these are not zero.
    static QString formatDateTime(const QDateTime &value);
    static std::optional<QDateTime> parseDateTime(const QString &text);

private:
    std::optional<qint64> readInteger(const QString &key) const;
    std::optional<bool> readBoolean(const QString &key) const;
    std::optional<QString> readText(const QString &key) const;
    void writeOptionalText(const QString &key, const std::optional<QString> &value);

    QSettings m_store;
};
