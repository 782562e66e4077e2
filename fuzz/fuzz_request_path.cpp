// The audio server's request path: the part after the secret is decoded and judged against the
// library's folders under both path rules. No decoded path may name a file outside them.
#include "FuzzCheck.h"

#include "playback/AllowedFolders.h"
#include "playback/AudioFileServer.h"

#include <string>

namespace {
// Every byte escaped: what the player page's encodeURIComponent could at most produce.
std::string escapeAll(const QString &path)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string escaped;
    for (const char byte : path.toUtf8()) {
        escaped += '%';
        escaped += digits[uchar(byte) >> 4];
        escaped += digits[uchar(byte) & 15];
    }
    return escaped;
}

bool hasParentStep(const QString &normalized, const PathRules &rules)
{
    return normalized.split(rules.separator()).contains(QStringLiteral(".."));
}

void judge(const QString &path, const QStringList &folders, const PathRules &rules)
{
    const AllowedFolders allowed(folders, rules);
    const QString normalized = rules.normalize(path);
    fuzzCheck(rules.normalize(normalized) == normalized, "normalising twice changes nothing");
    if (!allowed._isAllowedPath(path))
        return;
    fuzzCheck(!hasParentStep(normalized, rules), "an allowed path has no \"..\" left");
    fuzzCheck(allowed._isAllowedPath(normalized), "the normalised form of an allowed path is allowed");
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view encoded(reinterpret_cast<const char *>(data), size);
    const std::optional<QString> path = AudioFileServer::_decodePath(encoded);
    if (!path)
        return 0;
    fuzzCheck(!path->contains(QChar(u'\0')), "a decoded path has no NUL");
    fuzzCheck(AudioFileServer::_decodePath(escapeAll(*path)) == path, "escaping and decoding again gives the path");
    judge(*path, {QStringLiteral("/music"), QStringLiteral("/home/ann/Music/")}, PathRules::posix());
    judge(*path, {QStringLiteral("C:\\Music"), QStringLiteral("\\\\nas\\share\\audio")}, PathRules::windows());
    return 0;
}
