#pragma once

#include <QCoroTask>
#include <QFuture>
#include <QHash>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <cstddef>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

// A text-to-text map kept in a JSON file: insertion-ordered, capped at `capacity` entries (the
// oldest by first insertion leave first), loaded once, and saved whole a moment after the last
// change, so a burst of changes costs one write.
class JsonMapCache : public QObject
{
    Q_OBJECT

public:
    using Entries = std::vector<std::pair<QString, QString>>;

    JsonMapCache(std::size_t capacity, std::chrono::milliseconds saveDelay, QObject *parent = nullptr);
    // A change still waiting for its save is written before the cache goes, after the write under
    // way: a quit within the save delay keeps it too.
    ~JsonMapCache() override;

    // Sets the file and reads it on a worker thread. A missing file leaves the map empty; so does one
    // that is unreadable, not a JSON object or holds a value that is not a text (logged): the next
    // save replaces it.
    QCoro::Task<> load(QString path);

    std::optional<QString> value(const QString &key) const;
    // Adds or replaces; a replaced key keeps its place in the order. Prunes and schedules the save.
    void insert(const QString &key, const QString &value);
    std::size_t size() const { return m_entries.size(); }
    // The entries in insertion order (cheap: the texts are shared, not copied).
    Entries entries() const;
    // Entries as one compact JSON object in their order; linear in their number, so that it can
    // run on a worker without holding up a save.
    static QByteArray encode(const Entries &entries);
    // The entries of such an object in file order; throws JsonFormatError for text that is not a
    // JSON object of texts.
    static Entries decode(const QByteArray &json);

private:
    void put(const QString &key, const QString &value);
    void scheduleSave();
    QCoro::Task<> save();

    std::size_t m_capacity;
    QString m_path;
    // The entries in insertion order, and each key's sequence number: its entry sits at the number
    // minus that of the first entry, so dropping the oldest entry moves nothing.
    std::deque<std::pair<QString, QString>> m_entries;
    QHash<QString, qint64> m_sequence;
    qint64 m_firstSequence = 0;
    QTimer m_saveTimer;
    bool m_writing = false;
    bool m_writeAgain = false;
    QFuture<QString> m_write; // the write under way, if any
};
