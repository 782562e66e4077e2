/*
 * Keeps one process-wide QSettings object and puts typed getters and setters in front of it. The
 * accessors reach it through store(), which opens it on first use, so load() and close() can
 * replace or drop it between calls. Getters go through a reader that gives none for a missing or
 * unreadable value, and then pick a default or pass the none on. Setters store what they are given
 * without checking it, so range checks belong to the reading side, where hand-edited files are
 * caught as well.
 */
#include "core/Preferences.h"

#include "core/Frequencies.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

// Null before the first load() and after close(); store() relies on that to know when to open.
std::unique_ptr<QSettings> Preferences::_prefs;

namespace {
// These texts are the names in the saved file: changing one leaves the user's stored value behind
// under the old name, and the getter falls back to its default.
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
const QString kScanMsPerFile = QStringLiteral("scanMsPerFile");

constexpr auto kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
}

void Preferences::load()
{
    // Pending changes of the old object go to disk first, so that the new one starts from them.
    if (_prefs)
        _prefs->sync();
    _prefs = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                         QStringLiteral("Lumetra"), QStringLiteral("Lumetra"));
    // The store holds the catalog token: create it owner-only, so every rewrite keeps those rights.
    const QString path = _prefs->fileName();
    // Opening a file for writing does not create its folder, which may be absent on a first run.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.exists() && file.open(QIODevice::WriteOnly))
        file.close();
    // Runs for an existing file too, so one with wider rights is narrowed at each load.
    QFile::setPermissions(path, kOwnerOnly);
}

void Preferences::sync()
{
    store().sync();
}

void Preferences::close()
{
    if (_prefs)
        _prefs->sync();
    _prefs.reset();
}

QString Preferences::filePath()
{
    return store().fileName();
}

// The reference is good only until the next load() or close(), which destroy the object behind it;
// fetch it anew for each use instead of keeping it.
QSettings &Preferences::store()
{
    if (!_prefs)
        load();
    return *_prefs;
}

std::optional<qint64> Preferences::readInteger(const QString &key)
{
    const QVariant value = store().value(key);
    if (!value.isValid())
        return std::nullopt;
    // Values read back from an INI file are text, so the number is parsed here; text such as "abc"
    // clears the flag and reads as none, not as 0.
    bool ok = false;
    const qint64 number = value.toLongLong(&ok);
    return ok ? std::optional<qint64>(number) : std::nullopt;
}

std::optional<bool> Preferences::readBoolean(const QString &key)
{
    const QVariant value = store().value(key);
    if (!value.isValid())
        return std::nullopt;
    // A value set in this run is still a real bool, while one read back from an INI file is the
    // text "true" or "false". Other text, "1" included, gives none, so the caller's default
    // applies.
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    const QString text = value.toString();
    if (text == QLatin1String("true"))
        return true;
    if (text == QLatin1String("false"))
        return false;
    return std::nullopt;
}

std::optional<QString> Preferences::readText(const QString &key)
{
    const QVariant value = store().value(key);
    // An INI value with unquoted commas reads back as a list, which is no single text and so
    // counts as missing.
    if (!value.isValid() || value.typeId() == QMetaType::QStringList)
        return std::nullopt;
    return value.toString();
}

// None removes the key instead of storing empty text, so that the next readText() gives none
// again.
void Preferences::writeOptionalText(const QString &key, const std::optional<QString> &value)
{
    if (value)
        store().setValue(key, *value);
    else
        store().remove(key);
}

// A missing count and one that does not parse both read as 0.
qint64 Preferences::appOpenCount() { return readInteger(kAppOpenCount).value_or(0); }
void Preferences::setAppOpenCount(qint64 value) { store().setValue(kAppOpenCount, value); }

std::optional<QString> Preferences::appleMusicToken() { return readText(kAppleMusicToken); }
void Preferences::setAppleMusicToken(const std::optional<QString> &value) { writeOptionalText(kAppleMusicToken, value); }

std::optional<QDateTime> Preferences::appleMusicTokenExpiration()
{
    const auto text = readText(kAppleMusicTokenExpiration);
    // Text that parseDateTime() refuses gives none, the same as no stored expiration.
    return text ? parseDateTime(*text) : std::nullopt;
}
void Preferences::setAppleMusicTokenExpiration(const std::optional<QDateTime> &value)
{
    writeOptionalText(kAppleMusicTokenExpiration, value ? std::optional(formatDateTime(*value)) : std::nullopt);
}

QStringList Preferences::folderPaths()
{
    const QVariant value = store().value(kFolderPaths);
    if (!value.isValid())
        return {};
    // An INI list of one element reads back as plain text.
    return value.typeId() == QMetaType::QStringList ? value.toStringList() : QStringList{value.toString()};
}
void Preferences::setFolderPaths(const QStringList &value)
{
    if (value.isEmpty())
        store().setValue(kFolderPaths, QStringList{}); // stored as an empty list, not as missing
    else
        store().setValue(kFolderPaths, value);
}

int Preferences::frequencyIndex()
{
    const auto stored = readInteger(kFrequencyIndex);
    // The range is tested on the 64-bit value before the cast, so 4294967296 cannot wrap to index
    // 0. With eleven frequencies 10 is the last valid index; a stored 11 reads as the default, 7.
    return stored && Frequencies::isValidIndex(*stored) ? int(*stored) : Frequencies::defaultIndex;
}
void Preferences::setFrequencyIndex(int value) { store().setValue(kFrequencyIndex, value); }

bool Preferences::hasRatedApp() { return readBoolean(kHasRatedApp).value_or(false); }
void Preferences::setHasRatedApp(bool value) { store().setValue(kHasRatedApp, value); }

// Dark is the default here; the other flags in this class fall back to false.
bool Preferences::isDarkMode() { return readBoolean(kIsDarkmode).value_or(true); }
void Preferences::setIsDarkMode(bool value) { store().setValue(kIsDarkmode, value); }

bool Preferences::isListView() { return readBoolean(kIsListView).value_or(false); }
void Preferences::setIsListView(bool value) { store().setValue(kIsListView, value); }

// Returned as stored, with no check against the frequency table; none means that no readable value
// exists.
std::optional<qint64> Preferences::lastAppFrequency() { return readInteger(kLastAppFrequency); }
void Preferences::setLastAppFrequency(qint64 value) { store().setValue(kLastAppFrequency, value); }

std::optional<QString> Preferences::lastOnboardingError() { return readText(kLastOnboardingError); }
void Preferences::setLastOnboardingError(const std::optional<QString> &value) { writeOptionalText(kLastOnboardingError, value); }

// The two counts and the hash keep none apart from 0 or empty text, so a caller can tell a scan
// that recorded nothing from one that was never recorded.
std::optional<qint64> Preferences::lastScanFileCount() { return readInteger(kLastScanFileCount); }
void Preferences::setLastScanFileCount(qint64 value) { store().setValue(kLastScanFileCount, value); }

std::optional<qint64> Preferences::lastScanFolderCount() { return readInteger(kLastScanFolderCount); }
void Preferences::setLastScanFolderCount(qint64 value) { store().setValue(kLastScanFolderCount, value); }

std::optional<QString> Preferences::lastScanFolderHash() { return readText(kLastScanFolderHash); }
void Preferences::setLastScanFolderHash(const QString &value) { store().setValue(kLastScanFolderHash, value); }

std::optional<QString> Preferences::lastSongPath()
{
    const auto text = readText(kLastSongPath);
    // Empty text counts as no song, so callers need only one test.
    return text && !text->isEmpty() ? text : std::nullopt;
}
void Preferences::setLastSongPath(const QString &value) { store().setValue(kLastSongPath, value); }

qint64 Preferences::lastSongTime() { return readInteger(kLastSongTime).value_or(0); }
void Preferences::setLastSongTime(qint64 seconds) { store().setValue(kLastSongTime, seconds); }

// Each onboarding flag has its own key, and setting one changes no other; any order or link
// between the steps is up to the caller.
bool Preferences::onboardingArtworkSyncCompleted() { return readBoolean(kArtworkSyncCompleted).value_or(false); }
void Preferences::setOnboardingArtworkSyncCompleted(bool value) { store().setValue(kArtworkSyncCompleted, value); }

bool Preferences::onboardingArtworkSyncSkipped() { return readBoolean(kArtworkSyncSkipped).value_or(false); }
void Preferences::setOnboardingArtworkSyncSkipped(bool value) { store().setValue(kArtworkSyncSkipped, value); }

bool Preferences::onboardingCompleted() { return readBoolean(kOnboardingCompleted).value_or(false); }
void Preferences::setOnboardingCompleted(bool value) { store().setValue(kOnboardingCompleted, value); }

bool Preferences::onboardingLibraryScanCompleted() { return readBoolean(kLibraryScanCompleted).value_or(false); }
void Preferences::setOnboardingLibraryScanCompleted(bool value) { store().setValue(kLibraryScanCompleted, value); }

PlayMode Preferences::playMode()
{
    const auto stored = readInteger(kPlayMode);
    // The mode is saved as its number, so renumbering the enumerators would change what existing
    // files mean. The check must come before the cast, which would accept any number.
    return stored && isValidPlayMode(*stored) ? PlayMode(*stored) : PlayMode::normal;
}
void Preferences::setPlayMode(PlayMode value) { store().setValue(kPlayMode, int(value)); }

std::optional<double> Preferences::scanMsPerFile()
{
    const QVariant value = store().value(kScanMsPerFile);
    if (!value.isValid())
        return std::nullopt;
    bool ok = false;
    // Parsed from text like the integers; none lets the caller tell a missing measurement from a
    // stored 0.
    const double number = value.toDouble(&ok);
    return ok ? std::optional<double>(number) : std::nullopt;
}
void Preferences::setScanMsPerFile(double value) { store().setValue(kScanMsPerFile, value); }

// The text names no time zone and parseDateTime() reads it as local time, so pass a local time if
// the same moment is to come back.
QString Preferences::formatDateTime(const QDateTime &value)
{
    // QDateTime keeps milliseconds only, so the microsecond digits are always zero and left out.
    return value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

std::optional<QDateTime> Preferences::parseDateTime(const QString &text)
{
    // Static, so the pattern is compiled only once. The last three digits are optional and not
    // used: a fraction of ".123456" gives 123 milliseconds.
    static const QRegularExpression form(
        QStringLiteral(R"(^(\d{4})-(\d{2})-(\d{2}) (\d{2}):(\d{2}):(\d{2})\.(\d{3})(\d{3})?$)"));
    const auto match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    const QTime time(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt(),
                     match.captured(7).toInt());
    // The pattern checks only the digit count, so a month 13 or an hour 25 gets this far and is
    // turned down here.
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time);
}
