#!/usr/bin/env bash
# Writes the seed corpus of every fuzz target into <folder>/<target>/: small files in the forms the
# player writes (library, playlists, caches), request paths and ranges the player page sends, and
# the genre texts tags carry, from the genre table (GENRE_TABLE, one "(N)<TAB>name" a line).
set -euo pipefail
corpus=${1:?usage: make-corpus.sh <folder>}
genres=${GENRE_TABLE:-/work/shared/id3-genres.tsv}

seed() { # target name text
  mkdir -p "$corpus/$1"
  printf '%s' "$3" >"$corpus/$1/$2"
}

song='{"trackName":"Dawn","artistNames":"Ann, Bob","albumName":"Blue","albumId":12,"trackNumber":3,"trackDuration":61000,"path":"/music/Blue/01 Dawn.mp3","genre":"Soul","imageUrl":"https://img.test/blue.jpg","smallImageUrl":"/art/blue.art","platform":"linux"}'
bare='{"trackName":"Élan","artistNames":null,"albumName":null,"albumId":null,"trackNumber":null,"trackDuration":null,"path":"C:\\Music\\élan.flac","genre":"(17)","imageUrl":null,"smallImageUrl":null,"platform":"windows"}'
album='{"albumName":"Blue","artistNames":"Ann, Bob","albumArt":"/art/blue.art","albumId":12}'
artist='{"name":" Bob","imageUrl":null,"totalSongs":4}'
seed fuzz_records library "{\"allSongList\":[$song,$bare],\"artistList\":[{\"name\":\"Ann\",\"imageUrl\":null,\"totalSongs\":1},$artist],\"genres\":[\"Soul\",\"Rock\"],\"albums\":[$album]}"
seed fuzz_records song "$song"
seed fuzz_records song-absent-fields '{"trackName":"t","path":"p","imageUrl":"","albumId":-12.9}'
seed fuzz_records album "$album"
seed fuzz_records artist "$artist"
seed fuzz_records playlist "{\"name\":\"Favorites\",\"songList\":[$song],\"type\":\"playlist\"}"

seed fuzz_playlists_file playlists "[{\"name\":\"Favorites\",\"songList\":[$song],\"type\":\"playlist\"},{\"name\":\"Playing Queue\",\"songList\":[$bare,$song],\"type\":\"album\"},{\"name\":\"Empty\",\"songList\":[]}]"
seed fuzz_playlists_file empty '[]'

entry() { # path
  printf '"%s":{"path":"%s","mtimeMs":1700000000123,"trackName":"T","artistNames":"A, B","albumName":"Al","trackDuration":2000,"genre":"Rock"}' "$1" "$1"
}
seed fuzz_metadata_cache cache "{$(entry /music/a.mp3),$(entry /music/b.flac),\"/c\":{\"path\":\"/c\",\"mtimeMs\":1,\"trackName\":\"C\",\"artistNames\":null,\"albumName\":null,\"trackDuration\":null,\"genre\":null}}"
seed fuzz_metadata_cache empty '{}'

seed fuzz_artwork_cache artworks '{"Blue-Ann":"https://img.test/blue.jpg","Red-Bob":"/art/red.art"}'
seed fuzz_artwork_cache artist-images '{"Ann":"https://img.test/ann.jpg","Élan":""}'

seed fuzz_request_path plain '/music/Blue/01%20Dawn.mp3'
seed fuzz_request_path escaped '/home/ann/Music/%C3%89lan%2C%20live%20%2B%20more.flac'
seed fuzz_request_path parent '/music/../etc/passwd'
seed fuzz_request_path windows 'C:%5CMusic%5C..%5Ca.mp3'
seed fuzz_request_path unc '%5C%5Cnas%5Cshare%5Caudio%5Ca.ogg'

seed fuzz_range_header open 'bytes=0-'
seed fuzz_range_header closed 'bytes=1048576-2097151'
seed fuzz_range_header several 'bytes=10-19, 30-39'
seed fuzz_range_header anywhere 'items=1-2;bytes=5-9'
seed fuzz_range_header huge 'bytes=990-99999999999999999999999'

seed fuzz_request_head page $'GET /0123456789abcdef0123456789abcdef/music/a.mp3 HTTP/1.1\r\nHost: 127.0.0.1:40000\r\nRange: bytes=0-\r\nConnection: keep-alive'
seed fuzz_request_head old $'HEAD /x HTTP/1.0\r\nConnection: Keep-Alive, Upgrade'
seed fuzz_request_head body $'POST /x HTTP/1.1\r\nContent-Length: 12\r\nExpect: 100-continue'
seed fuzz_request_head lengths $'PUT /x HTTP/1.1\r\nContent-Length: 5\r\ncontent-length: 6\r\nTransfer-Encoding: chunked'

# One file per line of the table: the key a tag writes, and the name itself.
grep -v '^#' "$genres" | while IFS=$'\t' read -r key name; do
  number=${key//[()]/}
  seed fuzz_genre_names "key-$number" "$key"
  seed fuzz_genre_names "name-$number" "$name"
done
seed fuzz_genre_names padded '(017)'
seed fuzz_genre_names free-text 'Rock, Pop'
