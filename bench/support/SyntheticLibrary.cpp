/*
 * Generates song libraries in memory from a seeded random generator, so that figures from
 * different runs compare like with like. Artists are named first, then albums are drawn and handed
 * to artists in turn, and each song then picks an album and takes its artist and name from it. The
 * two full-size libraries are built once and kept, while the counted one is generated for its
 * caller.
 */
#include "support/SyntheticLibrary.h"

#include <QStringList>

#include <algorithm>
#include <random>

namespace {
// The shape at 100 000 songs; albums and artists scale with the count of songs.
constexpr int kSongs = 100'000;
constexpr int kAlbums = 8'000;
constexpr int kArtists = 5'000;
constexpr int kGenres = 40;

// These lists are filled during static initialisation, so no other file's static initialiser may
// ask for songs. Changing the number of words changes which word each draw picks, and with it the
// whole library.
const QStringList kWords = QStringLiteral(
    "love night heart fire rain summer dance dream light shadow river blue golden midnight city road home "
    "wild sweet broken lonely forever young star moon sun ocean storm silver paper glass electric velvet "
    "morning echo falling rising secret stranger angel ghost highway window garden winter autumn spring "
    "memory promise whisper thunder diamond honey sugar crystal desert island mountain valley tiger "
    "butterfly rose kiss tears smile goodbye hello tonight yesterday tomorrow always never again alone "
    "together free runaway lost found little big old new red black white green gold neon crazy happy sad")
                                .split(u' ');
const QStringList kFirstNames = QStringLiteral(
    "Anna Ben Clara David Ella Felix Grace Henry Iris Jack Kate Leo Mia Noah Olivia Paul Quinn Ruby Sam Tara "
    "Uma Victor Wendy Xavier Yara Zoe Adam Bella Carl Diana Eric Fiona George Hannah Ivan Julia Kevin Laura "
    "Mark Nina Oscar Paula Ray Sara Tom Ursula Vera Will Yves Zack")
                                     .split(u' ');
const QStringList kLastNames = QStringLiteral(
    "Smith Jones Brown Taylor Wilson Davies Evans Thomas Johnson Roberts Walker Wright Robinson Thompson "
    "White Hughes Edwards Green Hall Wood Harris Lewis Martin Jackson Clarke Clark Turner Hill Scott Cooper "
    "Morris Ward Moore King Watson Baker Harrison Morgan Patel Young Allen Mitchell James Anderson Phillips "
    "Lee Bell Parker Davis Miller Garcia Rossi Novak Silva Kim Chen Sato Muller Dubois Jensen Berg Costa "
    "Lopez Fischer Weber Meyer Wagner Becker Schulz Hoffmann Koch Richter Klein Wolf Neumann Schwarz Zimmermann "
    "Braun Hofmann Hartmann Lange Schmitt Werner Krause Meier Lehmann Schmid Schulze Maier Kohler Herrmann "
    "Walter Mayer Huber Kaiser Fuchs Peters Lang Scholz Moller Weiss Jung Hahn")
                                    .split(u' ');

QString words(std::mt19937 &random, int count)
{
    QStringList picked;
    for (int word = 0; word < count; ++word) {
        QString text = kWords[int(random() % kWords.size())];
        // The first word is capitalised without a draw; each later one costs an extra draw and is
        // capitalised when that is odd.
        if (word == 0 || random() % 2)
            text[0] = text[0].toUpper();
        picked.append(text);
    }
    return picked.join(u' ');
}

// A distinct name for each artist: a number follows once the pairs of first and last names run out.
QString artistName(int artist)
{
    // 50 first names and 103 last names give 5150 pairs. The first name changes fastest: artist 0
    // is Anna Smith, 50 is Anna Jones, and 5150 starts over as Anna Smith 2.
    const qsizetype pairs = kFirstNames.size() * kLastNames.size();
    QString name = kFirstNames[artist % kFirstNames.size()] + u' ' + kLastNames[(artist % pairs) / kFirstNames.size()];
    if (artist >= pairs)
        name += u' ' + QString::number(artist / pairs + 1);
    return name;
}

int scaled(int atFullSize, int songCount)
{
    // The product is taken in 64 bits because it can outgrow an int. 1000 songs give 80 albums; 10
    // songs would give 0, and the floor of 1 keeps the modulo by this count from dividing by zero.
    return std::max(1, int(qint64(atFullSize) * songCount / kSongs));
}

// The same library on every run for the same count and share of songs with a guest: one in `guestEvery`.
SongList make(int songCount, int guestEvery)
{
    const int albumCount = scaled(kAlbums, songCount);
    const int artistCount = scaled(kArtists, songCount);
    // The seed is fixed, and draws are reduced with a plain modulo because the standard pins down
    // this generator's output but not that of its distributions. Adding, removing or moving a draw
    // below changes everything generated after it.
    std::mt19937 random(20261214);
    QStringList artists;
    for (int artist = 0; artist < artistCount; ++artist)
        artists.append(artistName(artist));
    QStringList genres;
    for (int genre = 0; genre < kGenres; ++genre)
        genres.append(QStringLiteral("Genre %1").arg(genre));
    struct AlbumSpec
    {
        QString name, artist;
    };
    std::vector<AlbumSpec> albums;
    // Albums go round the artists in order, so at full size artists 0 to 2999 have two albums and
    // the others one.
    for (int album = 0; album < albumCount; ++album)
        albums.push_back({words(random, 1 + int(random() % 3)), artists[album % artistCount]});

    SongList songs;
    songs.reserve(size_t(songCount));
    for (int number = 0; number < songCount; ++number) {
        const AlbumSpec &album = albums[size_t(random() % unsigned(albumCount))];
        auto song = std::make_shared<Song>();
        song->trackName = words(random, 1 + int(random() % 4));
        if (random() % 12 == 0)
            song->trackName += QStringLiteral(" (Live)");
        song->artistNames = album.artist;
        // guestEvery must be at least 1. A hit uses one more draw, so libraries with different
        // shares have the same albums but drift apart in their songs.
        if (random() % guestEvery == 0)
            *song->artistNames += QStringLiteral(", ") + artists[int(random() % unsigned(artistCount))];
        song->albumName = album.name;
        song->genre = genres[int(random() % kGenres)];
        // In milliseconds, from 90000 up to 419999.
        song->trackDuration = 90'000 + qint64(random() % 330'000);
        // The running number keeps paths distinct even when two songs share artist and album
        // names.
        song->path = QStringLiteral("/music/%1/%2/%3.mp3").arg(album.artist, album.name).arg(number);
        song->platform = QStringLiteral("linux");
        songs.push_back(std::move(song));
    }
    return songs;
}
}

const SongList &SyntheticLibrary::songs()
{
    static const SongList songs = make(kSongs, 10);
    return songs;
}

const SongList &SyntheticLibrary::songsWithFewerGuests()
{
    static const SongList songs = make(kSongs, 15);
    return songs;
}

SongList SyntheticLibrary::songs(int count)
{
    return make(count, 10);
}
