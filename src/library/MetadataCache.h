#pragma once

#include "library/CachedMetadata.h"

#include <QHash>
#include <QSet>

#include <vector>

// The metadata cache: file path to `_CachedMetadata`, in insertion order (a replaced entry keeps
// its place), with constant-time look-up for a build over 100 000 files.
class MetadataCache
{
public:
    struct Item
    {
        QString key;
        _CachedMetadata entry;
    };

    const _CachedMetadata *find(const QString &path) const;
    void insert(const QString &path, _CachedMetadata entry);
    // Drops every entry whose path is not in `paths`.
    void retainOnly(const QSet<QString> &paths);
    void clear();
    void reserve(qsizetype count);
    qsizetype size() const { return static_cast<qsizetype>(m_items.size()); }
    const std::vector<Item> &items() const { return m_items; }

private:
    void reindex();

    std::vector<Item> m_items;
    QHash<QString, std::size_t> m_positions;
};

// The cache file "metadata_cache.json": one JSON object, path to entry.
namespace MetadataCacheFile {
QString path();

struct Contents
{
    bool decoded = false;                // the file was a JSON object: its entries replace the cache
    std::vector<MetadataCache::Item> items; // in file order; on a malformed entry, those before it
    std::optional<QString> error;       // why decoding or an entry failed
};
// None when the file does not exist. Blocks: call it on a worker.
std::optional<Contents> read(const QString &filePath);
Contents decode(const QByteArray &text);
QByteArray serialize(const std::vector<MetadataCache::Item> &items);
}
