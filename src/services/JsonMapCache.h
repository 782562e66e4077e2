#pragma once

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <cstddef>
#include <deque>
#include <optional>

// A text-to-text map kept in a JSON file: insertion-ordered, capped at `capacity` entries (the
// oldest by first insertion leave first), loaded once, and saved whole a moment after the last
// change, so a burst of changes costs one write.
class JsonMapCache : public QObject
{
    Q_OBJECT

public:
    JsonMapCache(std::size_t capacity, std::chrono::milliseconds saveDelay, QObject *parent = nullptr);

    // Sets the file and reads it on a worker thread. A missing file leaves the map empty; so does one
    // that is unreadable, not a JSON object or holds a value that is not a text (logged): the next
    // save replaces it.
    QCoro::Task<> load(QString path);

    std::optional<QString> value(const QString &key) const;
    // Adds or replaces; a replaced key keeps its place in the order. Prunes and schedules the save.
    void insert(const QString &key, const QString &value);
    std::size_t size() const { return m_order.size(); }
    // The map as one compact JSON object, in insertion order.
    QByteArray toJson() const;

private:
    void scheduleSave();
    QCoro::Task<> save();

    std::size_t m_capacity;
    QString m_path;
    QHash<QString, QString> m_values;
    std::deque<QString> m_order;
    QTimer m_saveTimer;
    bool m_writing = false;
    bool m_writeAgain = false;
};
