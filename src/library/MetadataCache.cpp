/*
 * Keeps the metadata entries in a vector, with a hash from path to vector position beside it, and
 * converts them to and from the JSON cache file. The two containers must change together: a
 * position is valid only while the items before it stay in place. Decoding yields a plain item
 * list and does not touch a cache itself.
 */
#include "library/MetadataCache.h"

#include "core/AppPaths.h"

#include <QFile>

const _CachedMetadata *MetadataCache::find(const QString &path) const
{
    const auto found = m_positions.constFind(path);
    // Points into the vector, so an insert, a removal or a clear can leave it dangling; use it
    // before the cache changes.
    return found == m_positions.constEnd() ? nullptr : &m_items[*found].entry;
}

void MetadataCache::insert(const QString &path, _CachedMetadata entry)
{
    const auto found = m_positions.constFind(path);
    if (found != m_positions.constEnd()) {
        m_items[*found].entry = std::move(entry);
        return;
    }
    // The size before the append is the new item's position, so this line must come before the
    // push.
    m_positions.insert(path, m_items.size());
    m_items.push_back({path, std::move(entry)});
}

void MetadataCache::retainOnly(const QSet<QString> &paths)
{
    std::erase_if(m_items, [&](const Item &item) { return !paths.contains(item.key); });
    // Erasing shifts the later items forward: with the first of three gone, positions 1 and 2
    // become 0 and 1.
    reindex();
}

void MetadataCache::clear()
{
    m_items.clear();
    m_positions.clear();
}

void MetadataCache::reserve(qsizetype count)
{
    m_items.reserve(static_cast<std::size_t>(count));
    m_positions.reserve(count);
}

void MetadataCache::reindex()
{
    m_positions.clear();
    m_positions.reserve(size());
    for (std::size_t position = 0; position < m_items.size(); ++position)
        m_positions.insert(m_items[position].key, position);
}

namespace MetadataCacheFile {

QString path()
{
    return AppPaths::applicationSupport() + QStringLiteral("/metadata_cache.json");
}

std::optional<Contents> read(const QString &filePath)
{
    QFile file(filePath);
    if (!file.exists())
        return std::nullopt;
    Contents contents;
    // A file that exists but cannot be opened returns contents with an error and `decoded` false,
    // unlike an absent file, which returns none.
    if (!file.open(QIODevice::ReadOnly)) {
        contents.error = QStringLiteral("Cannot open %1: %2").arg(filePath, file.errorString());
        return contents;
    }
    return decode(file.readAll());
}

Contents decode(const QByteArray &text)
{
    Contents contents;
    // Members are converted as the parser meets them and then dropped from the document: an
    // ordered JSON object looks keys up linearly, which a 100 000-entry cache cannot afford.
    std::vector<MetadataCache::Item> items;
    std::optional<QString> entryError;
    std::string key;
    const Json::parser_callback_t takeMember = [&](int depth, Json::parse_event_t event, Json &parsed) {
        // Depth 1 is the level of the outer object's own members; anything deeper belongs to an
        // entry and is kept until that entry is complete.
        if (depth != 1)
            return true;
        if (event == Json::parse_event_t::key) {
            key = parsed.get<std::string>();
            return true;
        }
        // The start of an entry also arrives at depth 1 and must be let through, or the parser
        // would skip its contents.
        if (event != Json::parse_event_t::object_end && event != Json::parse_event_t::value
            && event != Json::parse_event_t::array_end)
            return true;
        // After the first malformed entry the later ones are no longer converted, but parsing goes
        // on, so a syntax error further down is still found.
        if (!entryError) {
            try {
                items.push_back({QString::fromStdString(key), _CachedMetadata::fromJson(parsed)});
            } catch (const JsonFormatError &error) {
                entryError = QString::fromUtf8(error.what());
            }
        }
        return false;
    };
    try {
        const Json document = Json::parse(text.constBegin(), text.constEnd(), takeMember);
        JsonFields::requireObject(document, "The metadata cache");
    } catch (const std::exception &error) {
        contents.error = QString::fromUtf8(error.what());
        return contents;
    }
    contents.decoded = true;
    // Handed over only once the whole text has parsed, so broken JSON leaves no items behind.
    contents.items = std::move(items);
    contents.error = entryError;
    return contents;
}

QByteArray serialize(const std::vector<MetadataCache::Item> &items)
{
    QByteArray text;
    text.reserve(static_cast<qsizetype>(items.size()) * 256 + 2);
    text.append('{');
    for (const auto &item : items) {
        // A length above 1 means something follows the opening brace, so the first entry gets no
        // comma and an empty cache gives "{}".
        if (text.size() > 1)
            text.append(',');
        text.append(JsonFields::dump(Json(item.key.toStdString())));
        text.append(':');
        text.append(JsonFields::dump(item.entry.toJson()));
    }
    text.append('}');
    return text;
}

} // namespace MetadataCacheFile
