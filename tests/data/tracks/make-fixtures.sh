#!/usr/bin/env bash
# Makes the audio fixtures of the track import tests. Run once by hand; its output is
# committed, so the tests need none of these encoders:
#   apt-get install ffmpeg flac lame vorbis-tools opus-tools
# Every stream is silence at 8 kHz mono, so each file stays a few kilobytes.
set -euo pipefail
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

silence() { # SECONDS OUT.wav
    ffmpeg -loglevel error -y -f lavfi -i "anullsrc=r=8000:cl=mono" -t "$1" -c:a pcm_s16le -fflags +bitexact -map_metadata -1 "$2"
}
picture() { # COLOUR OUT.(png|jpg|bmp)
    ffmpeg -loglevel error -y -f lavfi -i "color=c=$1:s=16x16" -frames:v 1 "$2"
}
flac_file() { # SECONDS OUT.flac TAG=VALUE...
    local seconds=$1 out=$2
    shift 2
    silence "$seconds" "$tmp/in.wav"
    flac --silent --no-padding -f -o "$out" "$tmp/in.wav"
    local args=()
    for tag in "$@"; do args+=("--set-tag=$tag"); done
    if ((${#args[@]})); then metaflac "${args[@]}" "$out"; fi
}

picture red "$tmp/front.jpg"
picture blue "$tmp/front.png"

# album/: one file a format, all tagged, with front covers inside the tags.
rm -rf album && mkdir album
flac_file 1 album/01-flac.flac "TITLE=Café Ölund" "ARTIST=The Testers" "ALBUM=Fixture Album" \
    "ALBUMARTIST=The Testers" TRACKNUMBER=1 DISCNUMBER=1
metaflac --import-picture-from="3|image/png|||$tmp/front.png" album/01-flac.flac

silence 2 "$tmp/in.wav"
lame --quiet -b 8 --resample 8 --tt "MP3 Song" --ta "The Testers" --tl "Fixture Album" --tn 2 \
    --ti "$tmp/front.jpg" "$tmp/in.wav" album/02-mp3.mp3

silence 3 "$tmp/in.wav"
oggenc --quiet -q -1 -t "Vorbis Song" -a "The Testers" -l "Fixture Album" -N 3 \
    -o album/03-vorbis.ogg "$tmp/in.wav"
# Vorbis comments carry a picture as a base64 FLAC picture block.
python3 - "$tmp/front.jpg" "$tmp/picture.txt" <<'PY'
import base64, struct, sys
data = open(sys.argv[1], 'rb').read()
mime = b'image/jpeg'
block = struct.pack('>I', 3) + struct.pack('>I', len(mime)) + mime + struct.pack('>I', 0)
block += struct.pack('>IIII', 16, 16, 24, 0) + struct.pack('>I', len(data)) + data
open(sys.argv[2], 'w').write('METADATA_BLOCK_PICTURE=' + base64.b64encode(block).decode())
PY
vorbiscomment -a -c "$tmp/picture.txt" album/03-vorbis.ogg

silence 4 "$tmp/in.wav"
opusenc --quiet --bitrate 6 --title "Opus Song" --artist "The Testers" --album "Fixture Album" \
    --comment TRACKNUMBER=4 --picture "3||||$tmp/front.png" "$tmp/in.wav" album/04-opus.opus

silence 5 "$tmp/in.wav"
ffmpeg -loglevel error -y -i "$tmp/in.wav" -i "$tmp/front.jpg" -map 0:a -map 1:v -c:a aac -b:a 8k \
    -c:v copy -disposition:v attached_pic -metadata title="AAC Song" \
    -metadata artist="The Testers" -metadata album="Fixture Album" -metadata track=5 \
    album/05-aac.m4a

ffmpeg -loglevel error -y -f lavfi -i "anullsrc=r=8000:cl=mono" -t 0.5 -c:a pcm_u8 \
    -metadata title="WAV Song" -metadata artist="The Testers" -metadata album="Fixture Album" \
    -metadata track=6 album/06-wave.wav

# multidisc/: file names in another order than discs and tracks; a cover picture beside them.
rm -rf multidisc && mkdir multidisc
flac_file 1 multidisc/a.flac "TITLE=Second Disc Opener" "ARTIST=Band" "ALBUM=Double" \
    TRACKNUMBER=1 DISCNUMBER=2/2
flac_file 1 multidisc/b.flac "TITLE=First Disc Closer" "ARTIST=Band" "ALBUM=Double" \
    TRACKNUMBER=2 DISCNUMBER=1/2
flac_file 1 multidisc/c.flac "TITLE=First Disc Opener" "ARTIST=Band" "ALBUM=Double" \
    TRACKNUMBER=1 DISCNUMBER=1/2
flac_file 1 multidisc/d.flac "TITLE=Second Disc Closer" "ARTIST=Band" "ALBUM=Double" \
    TRACKNUMBER=2 DISCNUMBER=2/2
picture green multidisc/cover.jpg
printf 'not a picture the import looks at' > multidisc/notes.txt

# untagged/: no tags at all.
rm -rf untagged && mkdir untagged
flac_file 61 untagged/"Second Thing.flac"
silence 1 "$tmp/in.wav"
lame --quiet -b 8 --resample 8 "$tmp/in.wav" untagged/"First Thing.mp3"

# damaged/: two good files and two that are not audio at all.
rm -rf damaged && mkdir damaged
flac_file 1 damaged/01.flac "TITLE=Good One" TRACKNUMBER=1
flac_file 1 damaged/03.flac "TITLE=Good Two" TRACKNUMBER=3
{ printf "fLaC"; head -c 3000 /dev/zero | tr "\\0" "x"; } > damaged/02.flac
printf 'ID3 this is no mp3 stream at all' > damaged/04.mp3

# nothing/: a folder without an audio file.
rm -rf nothing && mkdir nothing
printf 'liner notes\n' > nothing/readme.txt

# cue/: one 10-second file for the sheets that name it.
mkdir -p cue
flac_file 10 cue/whole.flac
flac_file 6 cue/side-b.flac

# The sheets and playlists in other encodings and line ends, and with titles longer than a
# design file keeps, made from the hand-written ones.
python3 - <<'PY'
sheet = open('cue/missing.cue', encoding='utf-8').read().replace('"Here"', '"Hére"')
open('cue/utf16le.cue', 'wb').write(b'\xff\xfe' + sheet.replace('\n', '\r\n').encode('utf-16-le'))
open('cue/utf16be.cue', 'wb').write(b'\xfe\xff' + sheet.encode('utf-16-be'))
open('cue/cr-only.cue', 'wb').write(sheet.replace('\n', '\r').encode('utf-8'))
playlist = open('playlist/with-info.m3u', encoding='utf-8').read()
open('playlist/utf16le.m3u8', 'wb').write(
    b'\xff\xfe' + playlist.replace('Custom Title', 'Cüstom Title').encode('utf-16-le'))
open('playlist/cr-only.m3u', 'wb').write(playlist.replace('\n', '\r').encode('utf-8'))
open('playlist/long-title.m3u', 'w', encoding='utf-8').write(
    '#EXTM3U\n#EXTINF:125,' + 'é' * 5000 + '\nnot-there.flac\n')
open('cue/long-album.cue', 'w', encoding='utf-8').write(
    'PERFORMER "Band"\nTITLE "' + 'A' * 3000 + '"\nFILE "gone.flac" WAVE\n'
    '  TRACK 01 AUDIO\n    TITLE "Only"\n    INDEX 01 00:00:00\n'
    '  TRACK 02 AUDIO\n    INDEX 01 01:00:00\n')
PY
