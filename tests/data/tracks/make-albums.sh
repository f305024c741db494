#!/usr/bin/env bash
# Makes the albums under albums/: small real albums laid out the way rippers and shops lay them
# out (disc folders, compilations, a file without tags among tagged ones, a playlist across
# albums, long titles, a file with several pictures). Run once by hand; its output is committed,
# so the tests need none of these encoders:
#   apt-get install ffmpeg flac
# Every stream is one second of silence at 8 kHz mono, so each file stays a few hundred bytes.
set -euo pipefail
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

silence() { # OUT.wav
    ffmpeg -loglevel error -y -f lavfi -i "anullsrc=r=8000:cl=mono" -t 1 -c:a pcm_s16le \
        -fflags +bitexact -map_metadata -1 "$1"
}
picture() { # COLOUR OUT.(png|jpg)
    ffmpeg -loglevel error -y -f lavfi -i "color=c=$1:s=16x16" -frames:v 1 "$2"
}
flac_file() { # OUT.flac TAG=VALUE...
    local out=$1
    shift
    mkdir -p "$(dirname "$out")"
    silence "$tmp/in.wav"
    flac --silent --no-padding -f -o "$out" "$tmp/in.wav"
    local args=()
    for tag in "$@"; do args+=("--set-tag=$tag"); done
    if ((${#args[@]})); then metaflac "${args[@]}" "$out"; fi
}

rm -rf albums && mkdir albums
cd albums

# Two discs in CD1/ and CD2/, the cover at the album's root. Only the first disc's files carry
# a disc number: the folders say which disc is which.
for disc in 1 2; do
    for track in 1 2; do
        extra=()
        if ((disc == 1)); then extra=(DISCNUMBER=1/2); fi
        flac_file "two-discs/CD$disc/0$track Disc $disc Song $track.flac" \
            "TITLE=Disc $disc Song $track" "ARTIST=The Pairs" "ALBUMARTIST=The Pairs" \
            "ALBUM=Double Feature" "TRACKNUMBER=$track" "${extra[@]}"
    done
done
picture green two-discs/cover.jpg

# The same with titled discs, the second one's title after " - ", the cover in the first disc's
# folder.
flac_file "titled-discs/Disc 1/01.flac" "TITLE=Studio Opener" "ARTIST=The Pairs" \
    "ALBUM=Studio and Stage" TRACKNUMBER=1
flac_file "titled-discs/Disc 1/02.flac" "TITLE=Studio Closer" "ARTIST=The Pairs" \
    "ALBUM=Studio and Stage" TRACKNUMBER=2
flac_file "titled-discs/Disc 2 - Live/01.flac" "TITLE=Stage Opener" "ARTIST=The Pairs" \
    "ALBUM=Studio and Stage" TRACKNUMBER=1
picture blue "titled-discs/Disc 1/folder.png"
printf 'scans of the booklet\n' > titled-discs/notes.txt

# A compilation without an album artist: the artists differ (two of them only by letter case
# and spaces, which count as one artist).
flac_file compilation/01.flac "TITLE=Morning" "ARTIST=Alpha" "ALBUM=Mixed Bag" TRACKNUMBER=1
flac_file compilation/02.flac "TITLE=Noon" "ARTIST=Beta Band" "ALBUM=Mixed Bag" TRACKNUMBER=2
flac_file compilation/03.flac "TITLE=Night" "ARTIST= ALPHA " "ALBUM=Mixed Bag" TRACKNUMBER=3

# One artist written in two ways, and no album artist: no compilation.
flac_file same-artist/01.flac "TITLE=Up" "ARTIST=The Band" "ALBUM=One Band" TRACKNUMBER=1
flac_file same-artist/02.flac "TITLE=Down" "ARTIST=the BAND" "ALBUM=One Band" TRACKNUMBER=2

# A compilation whose album artist is "Various Artists".
flac_file various/01.flac "TITLE=Summer" "ARTIST=Gamma" "ALBUMARTIST=Various Artists" \
    "ALBUM=Hits of the Year" TRACKNUMBER=1
flac_file various/02.flac "TITLE=Winter" "ARTIST=Delta" "ALBUMARTIST=Various Artists" \
    "ALBUM=Hits of the Year" TRACKNUMBER=2

# One file without tags among numbered ones; its name sorts after "2" only in natural order.
flac_file "unnumbered/1 First Song.flac" "TITLE=First Song" "ARTIST=Solo" "ALBUM=Loose Ends" \
    TRACKNUMBER=1
flac_file "unnumbered/2 Second Song.flac" "TITLE=Second Song" "ARTIST=Solo" "ALBUM=Loose Ends" \
    TRACKNUMBER=2
flac_file "unnumbered/3 Third Song.flac" "TITLE=Third Song" "ARTIST=Solo" "ALBUM=Loose Ends" \
    TRACKNUMBER=3
flac_file "unnumbered/10 no tags at all.flac"

# Twenty tracks whose lines are 70 to 90 characters long with their time.
titles=(
    "The Long Road Home Through the Valley of Forgotten Summer Evenings"
    "A Letter Never Sent to the Lighthouse Keeper on the Northern Coast"
    "Dancing Alone in the Kitchen While the Radio Plays Songs of Yesterday"
    "Slow Trains Crossing the Border at Midnight Under a Silver Moon"
    "Everything We Left Behind in the Old House by the River That Summer"
    "Conversations with the Ghost Who Lives in the Upstairs Bedroom Closet"
    "Waiting for the Rain to Stop on the Last Day of a Very Long Holiday"
    "The Mechanic's Daughter and the Broken Clock Tower in the Square"
    "Seven Winters in a Small Town Where Nobody Ever Learns Your Name"
    "Postcards from a City That Only Exists in Dreams and Old Photographs"
    "How to Build a Boat Out of Newspapers, Patience and Cold Coffee"
    "The Quiet Hour Before Dawn When the Birds Have Not Yet Started"
    "Running Through Fields of Sunflowers with a Borrowed Bicycle and a Kite"
    "Songs for the Neighbours Who Complained About the Piano Last Summer"
    "An Ode to the Bus Driver Who Waited Three Minutes for Me in the Snow"
    "Maps of Places We Promised to Visit Before We Were Too Old to Travel"
    "The Astronomer's Lament for a Comet That Came Back Twenty Years Late"
    "Lanterns on the Water at the Festival of the Returning Fishing Boats"
    "Goodbye to the Corner Shop That Sold Us Sweets and Newspapers for Years"
    "Finale: Everyone Sings Along While the Band Packs Up the Instruments"
)
for i in "${!titles[@]}"; do
    n=$((i + 1))
    flac_file "long-titles/$(printf %02d "$n").flac" "TITLE=${titles[$i]}" "ARTIST=Storyteller" \
        "ALBUM=Very Long Stories" "TRACKNUMBER=$n"
done

# Pictures in the order back cover, front cover: the front one is the cover.
picture yellow "$tmp/back.jpg"
picture red "$tmp/front.png"
flac_file covers/back-then-front.flac "TITLE=Pictures" "ALBUM=Covers"
metaflac --import-picture-from="4|image/jpeg|||$tmp/back.jpg" covers/back-then-front.flac
metaflac --import-picture-from="3|image/png|||$tmp/front.png" covers/back-then-front.flac
silence "$tmp/in.wav"
ffmpeg -loglevel error -y -i "$tmp/in.wav" -i "$tmp/back.jpg" -i "$tmp/front.png" \
    -map 0:a -map 1:v -map 2:v -c:a libmp3lame -b:a 8k -c:v copy \
    -metadata:s:v:0 comment="Cover (back)" -metadata:s:v:1 comment="Cover (front)" \
    -disposition:v attached_pic -id3v2_version 3 -metadata title="Pictures" \
    covers/back-then-front.mp3

# A playlist across three albums, written by a player in the mixtape's own folder.
mkdir -p mixtape
cat > "mixtape/Road Trip.m3u" <<'M3U'
#EXTM3U
../compilation/02.flac
../two-discs/CD2/01 Disc 2 Song 1.flac
../unnumbered/2 Second Song.flac
M3U

# A CUE sheet of a compilation: each track's PERFORMER, the album's "Various Artists".
mkdir -p cue
cat > cue/compilation.cue <<'CUE'
PERFORMER "Various Artists"
TITLE "Sheet Hits"
FILE "hits.flac" WAVE
  TRACK 01 AUDIO
    TITLE "One"
    PERFORMER "Alpha"
    INDEX 01 00:00:00
  TRACK 02 AUDIO
    TITLE "Two"
    PERFORMER "Beta Band"
    INDEX 01 03:00:00
  TRACK 03 AUDIO
    TITLE "Three"
    PERFORMER "ALPHA "
    INDEX 01 06:30:00
CUE

# A sheet whose every FILE starts again at TRACK 01, as some rippers write one.
cat > cue/restarting.cue <<'CUE'
PERFORMER "Restarter"
TITLE "Counting Again"
FILE "a.flac" WAVE
  TRACK 01 AUDIO
    TITLE "First"
    INDEX 01 00:00:00
FILE "b.flac" WAVE
  TRACK 01 AUDIO
    TITLE "Second"
    INDEX 01 00:00:00
FILE "c.flac" WAVE
  TRACK 01 AUDIO
    TITLE "Third"
    INDEX 01 00:00:00
CUE
