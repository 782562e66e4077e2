#pragma once

#include "records/Song.h"

#include <QStringTokenizer>
#include <QStringView>

// A song's artist text, searched once for its first comma. Forming the artist and album lists,
// filtering them and finding the songs of an opened artist or album must all cut it this way.
class ArtistText
{
public:
    static QString unknownName() { return QStringLiteral("<unknown>"); }

    explicit ArtistText(const Song &song)
        : m_names(song.artistNames), m_comma(m_names ? m_names->indexOf(u',') : -1)
    {
    }

    // The part before the first ","; "<unknown>" when there is no text.
    QString first() const
    {
        if (!m_names || m_names->isEmpty())
            return unknownName();
        return m_comma < 0 ? *m_names : m_names->left(m_comma);
    }

    // Every artist the song names: each comma-separated part that is not blank, kept untrimmed, so
    // "A, B" names "A" and " B". Building the artist list and filtering it must cut names alike.
    template <typename Visit>
    void forEachPart(Visit visit) const
    {
        if (!m_names)
            return;
        if (m_comma < 0) { // most songs name one artist: no copy of the text
            if (!QStringView(*m_names).trimmed().isEmpty())
                visit(*m_names);
            return;
        }
        for (const QStringView part : QStringTokenizer(*m_names, u','))
            if (!part.trimmed().isEmpty())
                visit(part.toString());
    }

private:
    const std::optional<QString> &m_names;
    qsizetype m_comma;
};
