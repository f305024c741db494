#!/usr/bin/env bash
# Takes the README's pictures of the windows anew from a built program, under Xvfb:
# docs/main-window.png, docs/text-colors-fonts-pages.png, docs/image-page.png,
# docs/disc-page.png, docs/preview-100.png and docs/preview-400.png. Needs xdotool and ImageMagick (import,
# convert).
#
#     scripts/doc-screenshots.sh [program] [cli]
set -euo pipefail
cd "$(dirname "$0")/.."

program=${1:-build/src/cdvennix}
cli=${2:-build/tools/cdvennix-cli/cdvennix-cli}
docs=$PWD/docs

source scripts/private-display.sh
xvfb=
pid=
work=$(mktemp -d /tmp/cdv.XXXXXX)
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
    return 0
}
trap cleanup EXIT
start_private_display

# Starts the program on a design (or none) and sets window to its main window and menu_height
# to its menu bar's height (the client area is 459 pixels high). A click on the status bar makes the window the
# active one, as a window manager would: the focused Print button shows its ring.
start() {
    if [ -n "$pid" ]; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    "$program" "$@" >/dev/null 2>&1 &
    pid=$!
    window=$(xdotool search --sync --onlyvisible --name '^CD Vennix Designer$' | head -1)
    local height
    height=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: [0-9]*x\([0-9]*\).*/\1/p')
    menu_height=$((height - 459))
    click 5 $((menu_height + 448))
}

# Clicks at a point of the main window, measured from its top-left corner.
click() {
    xdotool mousemove --window "$window" "$1" "$2" click 1
    xdotool mousemove 0 0 # no hover highlight in the picture
    sleep 0.4
}

# The main window on a new design.
start
import -window "$window" "$docs/main-window.png"

# Where to click, in the client area under the menu bar: the tabs' centres and the Preview
# button's (at 104, 405, 73 x 25).
tab_y=$((menu_height + 11))
colors_tab=73
image_tab=128
fonts_tab=182
disc_tab=231
preview_button_y=$((menu_height + 417))

# The Text, Colors and Fonts pages of a design of some colours and fonts.
cat >"$work/pages.json" <<'EOF'
{
  "title": "Greatest Hits 1999",
  "contents": ["1. Harbour Lights (live)", "2. Summer of Ninety-Nine",
               "3. A long song title that does not fit on one line of the box",
               "4. Brass Section"],
  "styles": {
    "folderTitle": {"fontName": "Arial", "size": 18, "color": "clNavy", "bold": true,
                    "alignment": "center"},
    "folderContents": {"fontName": "Arial", "size": 10, "color": "clTeal", "bold": true,
                       "alignment": "left"},
    "caseTitle": {"fontName": "Arial", "size": 18, "color": "clMaroon", "bold": true,
                  "alignment": "right"},
    "caseContents": {"fontName": "Liberation Serif", "size": 12, "color": "clNavy",
                     "bold": true, "italic": true, "alignment": "center"}
  },
  "folderBackground": "clWhite",
  "caseBackground": "clSilver",
  "sideBackground": "clMaroon"
}
EOF
"$cli" create "$work/pages.json" "$work/pages.vnx"
start "$work/pages.vnx"
import -window "$window" "$work/text.png"
click "$colors_tab" "$tab_y"
import -window "$window" "$work/colors.png"
click "$fonts_tab" "$tab_y"
import -window "$window" "$work/fonts.png"
convert "$work/text.png" "$work/colors.png" "$work/fonts.png" +append \
    "$docs/text-colors-fonts-pages.png"

# The Image page with a 200 x 100 picture stretched into its square.
pictures=$work/h6pics
mkdir -p "$pictures/holiday"
convert -size 200x100 gradient:navy-orange \
    -fill white -draw 'ellipse 100,50 22,40 0,360' "BMP3:$pictures/sunset.bmp"
convert -size 64x64 xc:green "BMP3:$pictures/green.bmp"
convert -size 64x64 plasma:fractal "BMP3:$pictures/Plasma.BMP"
cat >"$work/image.json" <<EOF
{"imagePlacement": "both", "imagePath": "$pictures/sunset.bmp"}
EOF
"$cli" create "$work/image.json" "$work/image.vnx"
start "$work/image.vnx"
click "$image_tab" "$tab_y"
import -window "$window" "$docs/image-page.png"

# The Disc page of the example design.
start examples/ok-computer.vnx
click "$disc_tab" "$tab_y"
import -window "$window" "$docs/disc-page.png"

# The preview of the example design at 100 % and, after 30 steps of Zoom in, at 400 %.
start examples/ok-computer.vnx
click 140 "$preview_button_y"
preview=$(xdotool search --sync --onlyvisible --name '^Form4$' | head -1)
sleep 0.5
import -window root "$docs/preview-100.png"
width=$(xdotool getdisplaygeometry | cut -d' ' -f1)
for _ in $(seq 30); do
    xdotool mousemove $((width - 20)) 11 click 1
    sleep 0.05
done
xdotool mousemove 0 0
sleep 0.5
import -window root "$docs/preview-400.png"
echo "saved the pictures in docs/ (preview window $preview)"
