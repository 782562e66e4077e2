/*
 * Turns a genre written as a number in parentheses into its name by using the number as an index
 * into a fixed table. An entry's position is therefore its number, and adding or removing one in
 * the middle would rename the genres after it. The parser accepts one strict spelling and answers
 * none for the rest; the normalizer builds on it and falls back to the text it was given. Neither
 * keeps any state.
 */
#include "library/GenreNames.h"

#include <array>

namespace {
// The ID3v1 genre list (0-79) and its Winamp extensions (80-191), in their Winamp spellings;
// a tag writes number N as the text "(N)".
constexpr std::array<const char *, 192> kNames = {
    "Blues", // 0
    "Classic Rock", // 1
    "Country", // 2
    "Dance", // 3
    "Disco", // 4
    "Funk", // 5
    "Grunge", // 6
    "Hip-Hop", // 7
    "Jazz", // 8
    "Metal", // 9
    "New Age", // 10
    "Oldies", // 11
    "Other", // 12
    "Pop", // 13
    "R&B", // 14
    "Rap", // 15
    "Reggae", // 16
    "Rock", // 17
    "Techno", // 18
    "Industrial", // 19
    "Alternative", // 20
    "Ska", // 21
    "Death Metal", // 22
    "Pranks", // 23
    "Soundtrack", // 24
    "Euro-Techno", // 25
    "Ambient", // 26
    "Trip-Hop", // 27
    "Vocal", // 28
    "Jazz+Funk", // 29
    "Fusion", // 30
    "Trance", // 31
    "Classical", // 32
    "Instrumental", // 33
    "Acid", // 34
    "House", // 35
    "Game", // 36
    "Sound Clip", // 37
    "Gospel", // 38
    "Noise", // 39
    "Alternative Rock", // 40
    "Bass", // 41
    "Soul", // 42
    "Punk", // 43
    "Space", // 44
    "Meditative", // 45
    "Instrumental Pop", // 46
    "Instrumental Rock", // 47
    "Ethnic", // 48
    "Gothic", // 49
    "Darkwave", // 50
    "Techno-Industrial", // 51
    "Electronic", // 52
    "Pop-Folk", // 53
    "Eurodance", // 54
    "Dream", // 55
    "Southern Rock", // 56
    "Comedy", // 57
    "Cult", // 58
    "Gangsta", // 59
    "Top 40", // 60
    "Christian Rap", // 61
    "Pop/Funk", // 62
    "Jungle", // 63
    "Native US", // 64
    "Cabaret", // 65
    "New Wave", // 66
    "Psychadelic", // 67
    "Rave", // 68
    "Showtunes", // 69
    "Trailer", // 70
    "Lo-Fi", // 71
    "Tribal", // 72
    "Acid Punk", // 73
    "Acid Jazz", // 74
    "Polka", // 75
    "Retro", // 76
    "Musical", // 77
    "Rock & Roll", // 78
    "Hard Rock", // 79
    "Folk", // 80
    "Folk-Rock", // 81
    "National Folk", // 82
    "Swing", // 83
    "Fast Fusion", // 84
    "Bebob", // 85
    "Latin", // 86
    "Revival", // 87
    "Celtic", // 88
    "Bluegrass", // 89
    "Avantgarde", // 90
    "Gothic Rock", // 91
    "Progressive Rock", // 92
    "Psychedelic Rock", // 93
    "Symphonic Rock", // 94
    "Slow Rock", // 95
    "Big Band", // 96
    "Chorus", // 97
    "Easy Listening", // 98
    "Acoustic", // 99
    "Humour", // 100
    "Speech", // 101
    "Chanson", // 102
    "Opera", // 103
    "Chamber Music", // 104
    "Sonata", // 105
    "Symphony", // 106
    "Booty Bass", // 107
    "Primus", // 108
    "Porn Groove", // 109
    "Satire", // 110
    "Slow Jam", // 111
    "Club", // 112
    "Tango", // 113
    "Samba", // 114
    "Folklore", // 115
    "Ballad", // 116
    "Power Ballad", // 117
    "Rhytmic Soul", // 118
    "Freestyle", // 119
    "Duet", // 120
    "Punk Rock", // 121
    "Drum Solo", // 122
    "Acapella", // 123
    "Euro-House", // 124
    "Dance Hall", // 125
    "Goa", // 126
    "Drum & Bass", // 127
    "Club-House", // 128
    "Hardcore", // 129
    "Terror", // 130
    "Indie", // 131
    "BritPop", // 132
    "Negerpunk", // 133
    "Polsk Punk", // 134
    "Beat", // 135
    "Christian Gangsta", // 136
    "Heavy Metal", // 137
    "Black Metal", // 138
    "Crossover", // 139
    "Contemporary C", // 140
    "Christian Rock", // 141
    "Merengue", // 142
    "Salsa", // 143
    "Thrash Metal", // 144
    "Anime", // 145
    "JPop", // 146
    "SynthPop", // 147
    "Abstract", // 148
    "Art Rock", // 149
    "Baroque", // 150
    "Bhangra", // 151
    "Big Beat", // 152
    "Breakbeat", // 153
    "Chillout", // 154
    "Downtempo", // 155
    "Dub", // 156
    "EBM", // 157
    "Eclectic", // 158
    "Electro", // 159
    "Electroclash", // 160
    "Emo", // 161
    "Experimental", // 162
    "Garage", // 163
    "Global", // 164
    "IDM", // 165
    "Illbient", // 166
    "Industro-Goth", // 167
    "Jam Band", // 168
    "Krautrock", // 169
    "Leftfield", // 170
    "Lounge", // 171
    "Math Rock", // 172
    "New Romantic", // 173
    "Nu-Breakz", // 174
    "Post-Punk", // 175
    "Post-Rock", // 176
    "Psytrance", // 177
    "Shoegaze", // 178
    "Space Rock", // 179
    "Trop Rock", // 180
    "World Music", // 181
    "Neoclassical", // 182
    "Audiobook", // 183
    "Audio Theatre", // 184
    "Neue Deutsche Welle", // 185
    "Podcast", // 186
    "Indie Rock", // 187
    "G-Funk", // 188
    "Dubstep", // 189
    "Garage Rock", // 190
    "Psybient", // 191
};
}

namespace GenreNames {

std::optional<QString> nameOfNumberText(const QString &text)
{
    // Exactly "(N)" with N written without leading zeros, as the keys are.
    const qsizetype length = text.size();
    // The length is tested first because front() and back() need a non-empty string. Three to five
    // characters leave room for one to three digits, so "()" and "(1234)" both stop here, and the
    // number built below can't exceed 999 or overflow.
    if (length < 3 || length > 5 || text.front() != u'(' || text.back() != u')')
        return std::nullopt;
    // A view into the text, without a copy: for "(17)" the length is 4, so two characters from
    // position 1 give "17".
    const QStringView digits = QStringView(text).mid(1, length - 2);
    // A lone zero is a valid number, so "(0)" passes and gives "Blues", while "(00)" and "(07)"
    // are refused.
    if (digits.size() > 1 && digits.front() == u'0')
        return std::nullopt;
    unsigned number = 0;
    // Comparing with '0' and '9' admits ASCII digits only; digits of other scripts, signs and
    // spaces end the parse, as in "(-1)" or "( 7)".
    for (const QChar digit : digits) {
        if (digit < u'0' || digit > u'9')
            return std::nullopt;
        // Each digit shifts the earlier ones one decimal place: "17" goes from 0 to 1, then to 1 *
        // 10 + 7 = 17, which is "Rock".
        number = number * 10 + (digit.unicode() - u'0');
    }
    // Three digits can exceed the table: "(191)" is the last number with a name, and "(192)" to
    // "(999)" give none. This check must stay ahead of the indexing below, which isn't
    // bounds-checked.
    if (number >= kNames.size())
        return std::nullopt;
    return QString::fromLatin1(kNames[number]);
}

// An absent genre and an empty one stay distinct: none returns none, while an empty string fails
// the length test in nameOfNumberText and comes back as an empty string.
std::optional<QString> normalize(const std::optional<QString> &genre)
{
    if (!genre)
        return std::nullopt;
    if (auto name = nameOfNumberText(*genre))
        return name;
    // Texts that only resemble a key end up here too, such as "17", " (17)", "(17)Rock" and the
    // out-of-range "(255)".
    return genre;
}

} // namespace GenreNames
