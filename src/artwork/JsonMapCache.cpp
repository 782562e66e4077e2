/*
 * Entries sit in a deque, with a hash from key to running number beside it for lookup. insert()
 * changes both, drops the oldest entries and restarts the timer; its timeout runs save(), which
 * writes snapshots on a worker until no further request came in during a write. load() fills the
 * map through put() once a worker has decoded the file. The workers get copies, so the map and the
 * flags need no lock as long as they are used from the cache's own thread.
 */
#include "artwork/JsonMapCache.h"

#include "core/AtomicWrite.h"
#include "core/ErrorLines.h"
#include "core/TaskGuard.h"
#include "records/Json.h"

#include <QCoroFuture>
#include <QDebug>
#include <QFile>
#include <QPointer>
#include <QtConcurrent>

#include <stdexcept>
#include <utility>
#include <vector>

namespace {
struct FileContents
{
    JsonMapCache::Entries entries;
    QString error; // empty when the file was missing or read whole
};

FileContents readEntries(const QString &path)
{
    QFile file(path);
    // A missing file gives no entries and no error, so a first start logs nothing.
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        return {{}, file.errorString()};
    try {
        return {JsonMapCache::decode(file.readAll()), {}};
    } catch (const JsonFormatError &error) {
        return {{}, QString::fromUtf8(error.what())};
    }
}

// Returns an error text, empty on success; exceptions do not cross the worker thread well.
QString writeFile(const QString &path, const QByteArray &contents)
{
    try {
        atomicWrite(path, contents);
        return {};
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    }
}
}

JsonMapCache::JsonMapCache(std::size_t capacity, std::chrono::milliseconds saveDelay, QObject *parent)
    : QObject(parent), m_capacity(capacity)
{
    m_saveTimer.setSingleShot(true);
    m_saveTimer.setInterval(saveDelay);
    connect(&m_saveTimer, &QTimer::timeout, this, [this] { spawnGuarded(save()); });
}

JsonMapCache::~JsonMapCache()
{
    // An active timer means a change no save has picked up; m_writeAgain means one that came due
    // during a write.
    if (m_path.isEmpty() || !(m_saveTimer.isActive() || m_writeAgain))
        return;
    // Without the wait, the worker could still put its older snapshot over the one written here.
    m_write.waitForFinished();
    if (const QString error = writeFile(m_path, encode(entries())); !error.isEmpty())
        qCWarning(lumetraErrors).noquote() << QStringLiteral("Failed to save %1: %2").arg(m_path, error);
}

QCoro::Task<> JsonMapCache::load(QString path)
{
    m_path = path;
    // The cache may be destroyed during the read; the pointer is then null and no member may be
    // touched.
    QPointer<JsonMapCache> self(this);
    FileContents contents = co_await QtConcurrent::run(readEntries, path);
    if (!self)
        co_return;
    if (!contents.error.isEmpty()) {
        qCWarning(lumetraErrors).noquote() << QStringLiteral("Ignoring the unreadable cache %1: %2").arg(path, contents.error);
        co_return;
    }
    // put() rather than insert(): reading the file must not schedule a save. It prunes nothing
    // either, so a file above the capacity stays whole until the next insert.
    for (const auto &[key, value] : contents.entries)
        put(key, value);
}

std::optional<QString> JsonMapCache::value(const QString &key) const
{
    const auto found = m_sequence.constFind(key);
    if (found == m_sequence.cend())
        return std::nullopt;
    // With the two oldest entries dropped, m_firstSequence is 2 and the key numbered 5 is found at
    // index 3.
    return m_entries[std::size_t(*found - m_firstSequence)].second;
}

void JsonMapCache::insert(const QString &key, const QString &value)
{
    put(key, value);
    // A loop, since a loaded file can exceed the capacity by more than one entry. The hash entry
    // goes first, while the front key still exists, and m_firstSequence grows with each removal to
    // keep the other numbers valid.
    while (m_entries.size() > m_capacity) {
        m_sequence.remove(m_entries.front().first);
        m_entries.pop_front();
        ++m_firstSequence;
    }
    scheduleSave();
}

void JsonMapCache::put(const QString &key, const QString &value)
{
    const auto found = m_sequence.constFind(key);
    if (found != m_sequence.cend()) {
        m_entries[std::size_t(*found - m_firstSequence)].second = value;
        return;
    }
    // Must come before the append, as the size is the new entry's index: with m_firstSequence 2
    // and three entries (2, 3, 4) the new key gets 5.
    m_sequence.insert(key, m_firstSequence + qint64(m_entries.size()));
    m_entries.emplace_back(key, value);
}

JsonMapCache::Entries JsonMapCache::entries() const
{
    return Entries(m_entries.cbegin(), m_entries.cend());
}

JsonMapCache::Entries JsonMapCache::decode(const QByteArray &json)
{
    const Json document = JsonFields::parse(json);
    if (!document.is_object())
        throw JsonFormatError("the top level is not an object");
    Entries entries;
    entries.reserve(document.size());
    for (const auto &[key, value] : document.items()) {
        // One value of another type rejects the whole file, not just its own entry.
        if (!value.is_string())
            throw JsonFormatError("the value of \"" + key + "\" is not a text");
        entries.emplace_back(QString::fromStdString(key), JsonFields::toQString(value));
    }
    return entries;
}

QByteArray JsonMapCache::encode(const Entries &entries)
{
    // Member by member: building an ordered JSON object first costs a search per insertion.
    const auto text = [](const QString &value) { return JsonFields::dump(Json(value.toStdString())); };
    QByteArray json("{");
    for (const auto &[key, value] : entries) {
        // Longer than the opening brace means an entry precedes, so a comma is due; an empty map
        // gives "{}".
        if (json.size() > 1)
            json += ',';
        json += text(key) + ':' + text(value);
    }
    return json + '}';
}

void JsonMapCache::scheduleSave()
{
    m_saveTimer.start(); // restarts a pending save
}

QCoro::Task<> JsonMapCache::save()
{
    if (m_path.isEmpty())
        co_return;
    // One write at a time, so an older snapshot never lands after a newer one.
    if (m_writing) {
        // The loop already running sees the flag and takes a fresh snapshot after its current
        // write.
        m_writeAgain = true;
        co_return;
    }
    m_writing = true;
    QPointer<JsonMapCache> self(this);
    QString error;
    do {
        // Cleared before the snapshot is taken, so a request arriving during the write sets it
        // again and is not lost.
        m_writeAgain = false;
        // A named future: GCC 12 mishandles a capturing lambda temporary inside a co_await.
        m_write = QtConcurrent::run([path = m_path, snapshot = entries()] { return writeFile(path, encode(snapshot)); });
        // A copy held by the coroutine, because m_write goes with the cache while this wait may
        // still be pending.
        QFuture<QString> written = m_write;
        error = co_await written;
        if (!self)
            co_return;
    } while (error.isEmpty() && m_writeAgain);
    // Reset before the throw; otherwise a failed write would block every later save.
    m_writing = false;
    if (!error.isEmpty())
        throw std::runtime_error(QStringLiteral("Failed to save %1: %2").arg(m_path, error).toStdString());
}
