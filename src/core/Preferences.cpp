/*
 * Keeps user settings in one QSettings store and gives each a typed getter and setter. A getter
 * looks its key up through a reader that yields nothing for a missing or unconvertible value, and
 * then either passes that on or puts a default in its place. Setters store what they are given
 * without a range check, so ranges are enforced on reading: after setVolume(150) the store holds
 * 150 and volume() returns 100. The constructor prepares the file and its rights, and sync() or
 * the destructor pushes pending writes out.
 */
#include "core/Preferences.h"

#include "core/Frequencies.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
// These texts are the names under which values lie in existing stores. Changing one makes the
// value saved under the old name read as missing.
const QString kAppOpenCount = QStringLiteral("appOpenCount");
const QString kAppleMusicToken = QStringLiteral("appleMusicToken");
const QString kAppleMusicTokenExpiration = QStringLiteral("appleMusicTokenExpiration");
const QString kFolderPaths = QStringLiteral("folderPaths");
const QString kFrequencyIndex = QStringLiteral("frequencyIndex");
const QString kHasRatedApp = QStringLiteral("hasRatedApp");
const QString kIsDarkmode = QStringLiteral("isDarkmode");
const QString kIsListView = QStringLiteral("isListView");
const QString kLastAppFrequency = QStringLiteral("lastAppFrequency");
const QString kLastOnboardingError = QStringLiteral("lastOnboardingError_lumetra");
const QString kLastScanFileCount = QStringLiteral("lastScanFileCount");
const QString kLastScanFolderCount = QStringLiteral("lastScanFolderCount");
const QString kLastScanFolderHash = QStringLiteral("lastScanFolderHash");
const QString kLastSongPath = QStringLiteral("lastSongPath");
const QString kLastSongTime = QStringLiteral("lastSongTime");
const QString kArtworkSyncCompleted = QStringLiteral("onboardingArtworkSyncCompleted_lumetra");
const QString kArtworkSyncSkipped = QStringLiteral("onboardingArtworkSyncSkipped_lumetra");
const QString kOnboardingCompleted = QStringLiteral("onboardingCompleted_lumetra");
const QString kLibraryScanCompleted = QStringLiteral("onboardingLibraryScanCompleted_lumetra");
const QString kPlayMode = QStringLiteral("playMode");
const QString kVolume = QStringLiteral("volume");
const QString kVolumeLeveling = QStringLiteral("volumeLeveling");
const QString kScanMsPerFile = QStringLiteral("scanMsPerFile");

constexpr auto kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
}

Preferences::Preferences()
    : m_store(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Lumetra"), QStringLiteral("Lumetra"))
{
    // The store holds the catalog token: create it owner-only, so every rewrite keeps those rights.
    const QString path = m_store.fileName();
    // QFile::open creates a file but not its folders, so the folder has to exist first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // Opening with WriteOnly truncates, so the exists() test is what keeps the settings of earlier
    // runs. If the file cannot be created, construction goes on without it.
    if (!file.exists() && file.open(QIODevice::WriteOnly))
        file.close();
    // Applied to a file that already existed too, so one with wider rights is narrowed at each
    // start.
    QFile::setPermissions(path, kOwnerOnly);
}

Preferences::~Preferences()
{
    m_store.sync();
}

void Preferences::sync()
{
    // QSettings::sync also reads in changes that other processes made to the same store, so values
    // may differ after this call.
    m_store.sync();
}

QString Preferences::filePath() const
{
    return m_store.fileName();
}

// Converts rather than checks the type, because an INI file gives numbers back as text: "42" reads
// as 42, while "abc" sets ok to false and reads as missing.
std::optional<qint64> Preferences::readInteger(const QString &key) const
{
    const QVariant value = m_store.value(key);
    if (!value.isValid())
        return std::nullopt;
    bool ok = false;
    const qint64 number = value.toLongLong(&ok);
    return ok ? std::optional<qint64>(number) : std::nullopt;
}

std::optional<bool> Preferences::readBoolean(const QString &key) const
{
    const QVariant value = m_store.value(key);
    if (!value.isValid())
        return std::nullopt;
    // A value set during this run is still a bool in memory; one loaded from an INI file is text
    // and is matched below.
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    // Compared exactly instead of with QVariant::toBool, which takes nearly any non-empty text as
    // true. Here "1" or "yes" reads as missing, and the getter's default applies.
    const QString text = value.toString();
    if (text == QLatin1String("true"))
        return true;
    if (text == QLatin1String("false"))
        return false;
    return std::nullopt;
}

// An empty text counts as present, so a getter that wants it treated as missing has to test for
// it, as lastSongPath() does. A list is refused, while a number comes back as its digits.
std::optional<QString> Preferences::readText(const QString &key) const
{
    const QVariant value = m_store.value(key);
    if (!value.isValid() || value.typeId() == QMetaType::QStringList)
        return std::nullopt;
    return value.toString();
}

// No value removes the key, so the next readText() returns nothing; storing an empty text instead
// would read back as a value that is present.
void Preferences::writeOptionalText(const QString &key, const std::optional<QString> &value)
{
    if (value)
        m_store.setValue(key, *value);
    else
        m_store.remove(key);
}

qint64 Preferences::appOpenCount() const { return readInteger(kAppOpenCount).value_or(0); }
void Preferences::setAppOpenCount(qint64 value) { m_store.setValue(kAppOpenCount, value); }

std::optional<QString> Preferences::appleMusicToken() const { return readText(kAppleMusicToken); }
void Preferences::setAppleMusicToken(const std::optional<QString> &value) { writeOptionalText(kAppleMusicToken, value); }

// Missing text and text that parseDateTime() rejects both come back as nothing, so a caller cannot
// tell the two apart.
std::optional<QDateTime> Preferences::appleMusicTokenExpiration() const
{
    const auto text = readText(kAppleMusicTokenExpiration);
    return text ? parseDateTime(*text) : std::nullopt;
}
void Preferences::setAppleMusicTokenExpiration(const std::optional<QDateTime> &value)
{
    writeOptionalText(kAppleMusicTokenExpiration, value ? std::optional(formatDateTime(*value)) : std::nullopt);
}

QStringList Preferences::folderPaths() const
{
    const QVariant value = m_store.value(kFolderPaths);
    // Must come before the type test: a missing key would otherwise fall into the last branch and
    // give a list holding one empty path.
    if (!value.isValid())
        return {};
    // An INI list of one element reads back as plain text.
    return value.typeId() == QMetaType::QStringList ? value.toStringList() : QStringList{value.toString()};
}
void Preferences::setFolderPaths(const QStringList &value)
{
    if (value.isEmpty())
        m_store.setValue(kFolderPaths, QStringList{}); // stored as an empty list, not as missing
    else
        m_store.setValue(kFolderPaths, value);
}

// A missing index and one that Frequencies rejects both give the default index; the stored value
// itself is left as it was.
int Preferences::frequencyIndex() const
{
    const auto stored = readInteger(kFrequencyIndex);
    return stored && Frequencies::isValidIndex(*stored) ? int(*stored) : Frequencies::defaultIndex;
}
void Preferences::setFrequencyIndex(int value) { m_store.setValue(kFrequencyIndex, value); }

bool Preferences::hasRatedApp() const { return readBoolean(kHasRatedApp).value_or(false); }
void Preferences::setHasRatedApp(bool value) { m_store.setValue(kHasRatedApp, value); }

// The default is true here, unlike the other boolean settings, so a fresh store starts in dark
// mode.
bool Preferences::isDarkMode() const { return readBoolean(kIsDarkmode).value_or(true); }
void Preferences::setIsDarkMode(bool value) { m_store.setValue(kIsDarkmode, value); }

bool Preferences::isListView() const { return readBoolean(kIsListView).value_or(false); }
void Preferences::setIsListView(bool value) { m_store.setValue(kIsListView, value); }

// Returned without a default or range check, so the caller decides what a missing value means.
std::optional<qint64> Preferences::lastAppFrequency() const { return readInteger(kLastAppFrequency); }
void Preferences::setLastAppFrequency(qint64 value) { m_store.setValue(kLastAppFrequency, value); }

std::optional<QString> Preferences::lastOnboardingError() const { return readText(kLastOnboardingError); }
void Preferences::setLastOnboardingError(const std::optional<QString> &value) { writeOptionalText(kLastOnboardingError, value); }

// Nothing stored stays distinct from a stored count of 0.
std::optional<qint64> Preferences::lastScanFileCount() const { return readInteger(kLastScanFileCount); }
void Preferences::setLastScanFileCount(qint64 value) { m_store.setValue(kLastScanFileCount, value); }

std::optional<qint64> Preferences::lastScanFolderCount() const { return readInteger(kLastScanFolderCount); }
void Preferences::setLastScanFolderCount(qint64 value) { m_store.setValue(kLastScanFolderCount, value); }

std::optional<QString> Preferences::lastScanFolderHash() const { return readText(kLastScanFolderHash); }
void Preferences::setLastScanFolderHash(const QString &value) { m_store.setValue(kLastScanFolderHash, value); }

std::optional<QString> Preferences::lastSongPath() const
{
    const auto text = readText(kLastSongPath);
    // Storing an empty path therefore has the same effect for readers as having no last song.
    return text && !text->isEmpty() ? text : std::nullopt;
}
void Preferences::setLastSongPath(const QString &value) { m_store.setValue(kLastSongPath, value); }

qint64 Preferences::lastSongTime() const { return readInteger(kLastSongTime).value_or(0); }
void Preferences::setLastSongTime(qint64 seconds) { m_store.setValue(kLastSongTime, seconds); }

bool Preferences::onboardingArtworkSyncCompleted() const { return readBoolean(kArtworkSyncCompleted).value_or(false); }
void Preferences::setOnboardingArtworkSyncCompleted(bool value) { m_store.setValue(kArtworkSyncCompleted, value); }

bool Preferences::onboardingArtworkSyncSkipped() const { return readBoolean(kArtworkSyncSkipped).value_or(false); }
void Preferences::setOnboardingArtworkSyncSkipped(bool value) { m_store.setValue(kArtworkSyncSkipped, value); }

bool Preferences::onboardingCompleted() const { return readBoolean(kOnboardingCompleted).value_or(false); }
void Preferences::setOnboardingCompleted(bool value) { m_store.setValue(kOnboardingCompleted, value); }

bool Preferences::onboardingLibraryScanCompleted() const { return readBoolean(kLibraryScanCompleted).value_or(false); }
void Preferences::setOnboardingLibraryScanCompleted(bool value) { m_store.setValue(kLibraryScanCompleted, value); }

PlayMode Preferences::playMode() const
{
    const auto stored = readInteger(kPlayMode);
    // The check runs on the 64-bit number before the cast, so a huge value cannot wrap into a
    // valid mode. A stored 2 gives repeatOne; 7 gives normal.
    return stored && isValidPlayMode(*stored) ? PlayMode(*stored) : PlayMode::normal;
}
// Stored as the enumerator's number, so renumbering PlayMode would change the meaning of saved
// settings.
void Preferences::setPlayMode(PlayMode value) { m_store.setValue(kPlayMode, int(value)); }

// The same steps as readInteger(), but keeping the fraction: the text "1.5" reads as 1.5. The
// number's sign and size are not checked.
std::optional<double> Preferences::scanMsPerFile() const
{
    const QVariant value = m_store.value(kScanMsPerFile);
    if (!value.isValid())
        return std::nullopt;
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? std::optional<double>(number) : std::nullopt;
}
void Preferences::setScanMsPerFile(double value) { m_store.setValue(kScanMsPerFile, value); }

int Preferences::volume() const
{
    const auto stored = readInteger(kVolume);
    // Out-of-range values are replaced, not clamped to the nearest end: a stored -5 gives 100, not
    // 0. A stored 0 is valid and stays 0.
    return stored && *stored >= 0 && *stored <= 100 ? int(*stored) : 100;
}
void Preferences::setVolume(int value) { m_store.setValue(kVolume, value); }

// Falls back to off both when nothing is stored and when the number is no valid mode.
LevelingMode Preferences::volumeLeveling() const
{
    const auto stored = readInteger(kVolumeLeveling);
    return stored && isValidLevelingMode(*stored) ? LevelingMode(*stored) : LevelingMode::off;
}
void Preferences::setVolumeLeveling(LevelingMode value) { m_store.setValue(kVolumeLeveling, int(value)); }

// The text carries no time zone, and parseDateTime() reads it as local time, so pass a local time
// if the same instant is to come back.
QString Preferences::formatDateTime(const QDateTime &value)
{
    // QDateTime keeps milliseconds only, so the microsecond digits are always zero and left out.
    return value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

std::optional<QDateTime> Preferences::parseDateTime(const QString &text)
{
    // Static, so the pattern is compiled once. The milliseconds are required and the three
    // microsecond digits optional; these are matched but not used: "2030-01-02 03:04:05.678901"
    // gives 678 ms and drops 901.
    static const QRegularExpression form(
        QStringLiteral(R"(^(\d{4})-(\d{2})-(\d{2}) (\d{2}):(\d{2}):(\d{2})\.(\d{3})(\d{3})?$)"));
    const auto match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    const QTime time(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt(),
                     match.captured(7).toInt());
    // The pattern checks only the digit counts, so "2030-02-30 10:00:00.000" gets this far and is
    // turned away here because that day does not exist.
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time);
}
