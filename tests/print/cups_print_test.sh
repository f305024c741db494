#!/usr/bin/env bash
# Prints through a real CUPS server: starts a private cupsd (its own configuration, spool
# and socket under a temporary folder, so the machine's own CUPS is left alone), first with
# no printer at all, where Print must do nothing and say nothing, then with a cups-pdf queue
# as the default printer whose kept adjustment is US Letter with a correction: the PDF that
# arrives must be one Letter page with the title, its folder outline where the correction puts
# it (within 0.2 mm, read back with pdftoppm). Then, with nothing kept and the queue's default
# paper made Letter, the window's Print and cdvennix-cli print (with no command of CUPS to run:
# no lpstat, lpoptions or lp) must each find the default printer and its Letter paper and hand
# over the job through the CUPS library, reaching the server through its socket. Last, the
# tool prints the disc label on Letter and on A4, and its edge must be where it belongs; then
# on the label sheet kept for the queue, A4 and Letter, each label corrected where it belongs,
# and the disc check page of that sheet.
# Usage: cups_print_test.sh PRINT_COMMAND CDVENNIX_CLI. Exit 77: skipped (not root, or CUPS
# missing).
set -uo pipefail

print_command=$1
cli=$2
title="CUPS Test Title $$"

skip() { echo "SKIP: $*"; exit 77; }
fail() {
    echo "FAIL: $*"
    [ -n "${work:-}" ] && tail -n 20 "$work/log/error_log" 2>/dev/null
    exit 1
}

[ "$(id -u)" -eq 0 ] || skip "the cups-pdf backend runs only as root"
for tool in /usr/sbin/cupsd lpadmin lpstat lp pdftotext pdfinfo pdftoppm od; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
done
backend=/usr/lib/cups/backend/cups-pdf
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
[ -x "$backend" ] && [ -f "$ppd" ] || skip "the cups-pdf printer driver is not installed"

work=$(mktemp -d /tmp/cdv-cups.XXXXXX)
chmod 755 "$work"
queue="cdv-test-$$"
# cups-pdf reads the settings of its instance cups-pdf:/NAME from this fixed place only.
queue_conf="/etc/cups/cups-pdf-$queue.conf"
cupsd_pid=""

cleanup() {
    if [ -n "$cupsd_pid" ]; then
        kill "$cupsd_pid" 2>/dev/null
        for _ in $(seq 50); do kill -0 "$cupsd_pid" 2>/dev/null || break; sleep 0.1; done
        kill -9 "$cupsd_pid" 2>/dev/null
    fi
    rm -f "$queue_conf"
    rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work"/{etc/ppd,spool/tmp,cache,state,log,out}
cat >"$work/etc/cupsd.conf" <<CONF
LogLevel warn
Listen $work/cups.sock
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess all
  SubscriptionPrivateValues none
  <Limit All>
    Order deny,allow
    Allow all
  </Limit>
</Policy>
CONF
cat >"$work/etc/cups-files.conf" <<CONF
ServerRoot $work/etc
RequestRoot $work/spool
TempDir $work/spool/tmp
CacheDir $work/cache
StateDir $work/state
ErrorLog $work/log/error_log
AccessLog $work/log/access_log
PageLog $work/log/page_log
FileDevice Yes
Sandboxing Relaxed
CONF

export CUPS_SERVER="$work/cups.sock"
/usr/sbin/cupsd -f -c "$work/etc/cupsd.conf" -s "$work/etc/cups-files.conf" \
    >"$work/log/cupsd.out" 2>&1 &
cupsd_pid=$!

ready=no
deadline=$((SECONDS + 20))
while [ "$SECONDS" -lt "$deadline" ]; do
    if timeout 5 lpstat -r 2>/dev/null | grep -q "is running"; then ready=yes; break; fi
    kill -0 "$cupsd_pid" 2>/dev/null || break
    sleep 0.1
done
[ "$ready" = yes ] || { cat "$work/log/cupsd.out"; fail "cupsd did not start"; }

echo "== no printer installed: Print does nothing and says nothing =="
# Only the program's own output counts; Qt's platform notes go to stderr.
run_print() {
    out=$(timeout 90 "$print_command" "$title" 2>"$work/log/print.err") \
        || { cat "$work/log/print.err"; fail "print command failed: $out"; }
    echo "$out"
}
run_print
grep -q "^printers: 0$" <<<"$out" || fail "the private server should know no printer"
grep -q "^print command done$" <<<"$out" || fail "the print command did not return"
[ -z "$(timeout 5 lpstat -W all -o 2>/dev/null)" ] || fail "a job was sent without a printer"

echo "== a cups-pdf printer as the default =="
cat >"$queue_conf" <<CONF
Out $work/out
AnonDirName $work/out
Spool $work/spool/cups-pdf
Log $work/log
UserUMask 0022
CONF
# The cairo renderer keeps the fonts' Unicode names through the PostScript step, so the text
# of the arriving PDF can be read back.
timeout 30 lpadmin -p "$queue" -E -v "cups-pdf:/$queue" -P "$ppd" \
    -o pdftops-renderer-default=pdftocairo 2>/dev/null || fail "lpadmin could not add the queue"
timeout 30 lpadmin -d "$queue" || fail "lpadmin could not make the queue the default"
timeout 5 lpstat -d | grep -q "$queue" || fail "the queue is not the default"

# The queue's kept adjustment, in the settings file the program reads: Letter, the sheet
# moved 2.5 mm right and 1.5 mm up. The folder (30, 20 mm on A4; 32.95, 16.30 mm on Letter)
# then lands at 35.45 mm from the left edge and 14.80 mm from the top edge.
export XDG_CONFIG_HOME="$work/config"
mkdir -p "$XDG_CONFIG_HOME/cdvennix"
cat >"$XDG_CONFIG_HOME/cdvennix/cdvennix.conf" <<CONF
[printer-$queue]
paper=letter
offset-x=2.5
offset-y=-1.5
scale-x=1
scale-y=1
CONF
run_print
grep -q "^printers: 1$" <<<"$out" || fail "the server should know one printer"

# The PDF that arrives at the queue, in $pdf, once the queue is empty again.
wait_for_pdf() { # what it is, for the message
    pdf=""
    local deadline=$((SECONDS + 60))
    while [ "$SECONDS" -lt "$deadline" ]; do
        pdf=$(find "$work/out" -name '*.pdf' -size +0 2>/dev/null | head -n 1)
        if [ -n "$pdf" ] && [ -z "$(timeout 5 lpstat -o "$queue" 2>/dev/null)" ]; then return; fi
        pdf=""
        sleep 0.2
    done
    timeout 5 lpstat -W all -o
    fail "no $1 arrived within a minute"
}
# Whether $pdf is one page of the paper: "612 x 792" Letter, "595 x 842" A4 (in points).
expect_one_page() { # WIDTH HEIGHT what
    info=$(timeout 30 pdfinfo "$pdf") || fail "pdfinfo could not read $pdf"
    echo "$info" | grep -E '^(Pages|Page size):'
    grep -Eq '^Pages: +1$' <<<"$info" || fail "$3 should be one page"
    grep -Eq "^Page size: +$1(\.[0-9]+)? x $2(\.[0-9]+)? pts" <<<"$info" \
        || fail "$3 should be $1 x $2 points"
}
wait_for_pdf "PDF"

expect_one_page 612 792 "the page of the kept Letter adjustment"
text=$(timeout 30 pdftotext "$pdf" -) || fail "pdftotext could not read $pdf"
grep -q "$title" <<<"$text" || { echo "$text"; fail "the title is not on the page"; }
grep -q "CD Vennix Designer cut out form." <<<"$text" || fail "the heading is not on the page"
# The first dark dot along a line of the page at 254 dpi (10 dots per mm), counted from the
# line's start: pdftoppm crops the line as a one-dot-high or one-dot-wide grey image.
first_dark() { # x y width height (dots) -> dots from the start of the crop
    local bytes=$(( $3 * $4 )) values index=0
    values=$(timeout 30 pdftoppm -r 254 -gray -aa no -aaVector no -x "$1" -y "$2" -W "$3" -H "$4" \
        "$pdf" | tail -c "$bytes" | od -An -tu1 -v) || return 1
    for v in $values; do
        if [ "$v" -lt 128 ]; then echo "$index"; return 0; fi
        index=$((index + 1))
    done
    return 1
}
# Across at 60 mm below the expected top edge, from 5 mm left of the expected left edge; down
# at 60 mm right of it, from 5 mm above the expected top edge.
left_dots=$(first_dark 304 748 100 1) || fail "no folder outline found across the page"
top_dots=$(first_dark 954 98 1 100) || fail "no folder outline found down the page"
left_mm=$(awk -v d="$left_dots" 'BEGIN { printf "%.2f", 30.40 + d / 10 }')
top_mm=$(awk -v d="$top_dots" 'BEGIN { printf "%.2f", 9.80 + d / 10 }')
echo "folder outline at $left_mm mm from the left edge, $top_mm mm from the top edge"
awk -v l="$left_mm" -v t="$top_mm" 'BEGIN { exit !((l - 35.45) ^ 2 <= 0.04 && (t - 14.80) ^ 2 <= 0.04) }' \
    || fail "the folder should be at 35.45 and 14.80 mm (within 0.2 mm)"
echo "== the check page of Printer Adjustment, printed with the kept values =="
rm -f "$work"/out/*.pdf
out=$(timeout 90 "$print_command" "$title" --check-page 2>"$work/log/print.err") \
    || { cat "$work/log/print.err"; fail "check page command failed: $out"; }
wait_for_pdf "check page"
# Its texts, whole: the ends of the case paper's note and of each step are on the page.
text=$(timeout 30 pdftotext -layout "$pdf" - | tr -s ' \n' ' ') || fail "pdftotext could not read $pdf"
for phrase in "Printed on US Letter with offsets 2.50 mm across, -1.50 mm down" \
    "its top edge 146.30 mm from the paper's edges" "1. Measure" "W and H, its width and height." \
    "2. Type the new values" "the new scale down." "3. Press \"Print check page\" again" \
    "Then press OK to keep the values."; do
    grep -qF -- "$phrase" <<<"$text" || { echo "$text"; fail "the check page lacks: $phrase"; }
done

echo "== nothing kept: the queue's default paper, Letter, through the CUPS library =="
rm -f "$XDG_CONFIG_HOME/cdvennix/cdvennix.conf"
# The driver's default is A4 until now: the pages below are Letter only by this.
timeout 30 lpadmin -p "$queue" -o PageSize=Letter || fail "lpadmin could not make Letter the default"
rm -f "$work"/out/*.pdf
run_print
wait_for_pdf "page of the window's Print"
expect_one_page 612 792 "the window's page on the queue's default paper"

# The tool with no command of CUPS to run: on its PATH only an lp that fails.
mkdir -p "$work/bin"
printf '#!/bin/sh\necho "lp must not run" >&2\nexit 1\n' >"$work/bin/lp"
chmod 755 "$work/bin/lp"
echo '{"title": "CLI Test Title"}' | "$cli" create - "$work/design.vnx" \
    || fail "cdvennix-cli could not write the design"
rm -f "$work"/out/*.pdf
timeout 90 env PATH="$work/bin" "$cli" print "$work/design.vnx" 2>"$work/log/cli.err" \
    || { cat "$work/log/cli.err"; fail "cdvennix-cli print failed"; }
wait_for_pdf "page of cdvennix-cli print"
expect_one_page 612 792 "the tool's page on the queue's default paper"
timeout 30 pdftotext "$pdf" - | grep -q "CLI Test Title" || fail "the tool's title is not on its page"

echo "== the disc label through the tool, on the queue's Letter and on A4 =="
# One disc in the middle of the sheet, its cut line along its edge: across the row through its
# centre, from 5 mm left of where the edge belongs, the first dark dot is the edge.
print_disc() { # paper centre-x centre-y (mm)
    rm -f "$work"/out/*.pdf
    timeout 90 env PATH="$work/bin" "$cli" print "$work/design.vnx" --piece disc --paper "$1" \
        2>"$work/log/cli.err" || { cat "$work/log/cli.err"; fail "cdvennix-cli print --piece disc failed"; }
    wait_for_pdf "disc label on $1"
    local edge start dots measured
    edge=$(awk -v x="$2" 'BEGIN { printf "%.2f", x - 58.5 }')
    start=$(awk -v e="$edge" 'BEGIN { printf "%d", (e - 5) * 10 }')
    dots=$(first_dark "$start" "$(awk -v y="$3" 'BEGIN { printf "%d", y * 10 }')" 100 1) \
        || fail "no disc edge found on $1"
    measured=$(awk -v s="$start" -v d="$dots" 'BEGIN { printf "%.2f", (s + d) / 10 }')
    echo "disc edge on $1 at $measured mm from the left edge (belongs at $edge mm)"
    awk -v m="$measured" -v e="$edge" 'BEGIN { exit !((m - e) ^ 2 <= 0.04) }' \
        || fail "the disc's edge on $1 should be at $edge mm (within 0.2 mm)"
}
print_disc letter 107.95 139.7
expect_one_page 612 792 "the disc label on Letter"
print_disc a4 105 148.5
expect_one_page 595 842 "the disc label on A4"

echo "== the disc labels on the queue's kept label sheet, on A4 and on Letter, corrected =="
# The sheet kept for the queue decides the paper (the queue's own paper is the other one) and
# the labels' places, the kept correction moves them: a black disc, so along the row through
# each label's centre the first dark dot from 5 mm before its edge is its left edge, and down
# the column through it its top edge. The disc check page draws the same circles as lines.
echo '{"title": "", "folderBackground": "clBlack"}' | "$cli" create - "$work/black.vnx" \
    || fail "cdvennix-cli could not write the black design"
measure_label() { # what centre-x centre-y (mm, corrected)
    local left top dots
    left=$(awk -v x="$2" 'BEGIN { printf "%.2f", x - 58.5 }')
    top=$(awk -v y="$3" 'BEGIN { printf "%.2f", y - 58.5 }')
    dots=$(first_dark "$(awk -v e="$left" 'BEGIN { printf "%d", (e - 5) * 10 }')" \
        "$(awk -v y="$3" 'BEGIN { printf "%d", y * 10 }')" 100 1) || fail "no left edge of $1"
    local measured_left measured_top
    measured_left=$(awk -v e="$left" -v d="$dots" 'BEGIN { printf "%.2f", int((e - 5) * 10) / 10 + d / 10 }')
    dots=$(first_dark "$(awk -v x="$2" 'BEGIN { printf "%d", x * 10 }')" \
        "$(awk -v e="$top" 'BEGIN { printf "%d", (e - 5) * 10 }')" 1 100) || fail "no top edge of $1"
    measured_top=$(awk -v e="$top" -v d="$dots" 'BEGIN { printf "%.2f", int((e - 5) * 10) / 10 + d / 10 }')
    echo "$1: left edge at $measured_left mm (belongs at $left), top edge at $measured_top mm (belongs at $top)"
    awk -v m="$measured_left" -v e="$left" -v n="$measured_top" -v t="$top" \
        'BEGIN { exit !((m - e) ^ 2 <= 0.04 && (n - t) ^ 2 <= 0.04) }' \
        || fail "$1 should have its edges at $left and $top mm (within 0.2 mm)"
}
print_sheet() { # queue-paper sheet-paper x1 y1 x2 y2 width height (points) [tool options]
    local queue_paper=$1 sheet_paper=$2 x1=$3 y1=$4 x2=$5 y2=$6 width=$7 height=$8
    shift 8
    cat >"$XDG_CONFIG_HOME/cdvennix/cdvennix.conf" <<CONF
[printer-$queue]
paper=$queue_paper
offset-x=1.5
offset-y=-2
scale-x=1
scale-y=1
sheet=custom
sheet-paper=$sheet_paper
label-outer-diameter=117
label-hole-diameter=41
label-1-x=$x1
label-1-y=$y1
label-2-x=$x2
label-2-y=$y2
CONF
    rm -f "$work"/out/*.pdf
    timeout 90 env PATH="$work/bin" "$cli" print "$@" 2>"$work/log/cli.err" \
        || { cat "$work/log/cli.err"; fail "cdvennix-cli print $* failed"; }
    wait_for_pdf "$* on a $sheet_paper sheet"
    expect_one_page "$width" "$height" "$* on a $sheet_paper sheet"
    measure_label "$sheet_paper label 1" "$(awk -v x="$x1" 'BEGIN { print x + 1.5 }')" \
        "$(awk -v y="$y1" 'BEGIN { print y - 2 }')"
    measure_label "$sheet_paper label 2" "$(awk -v x="$x2" 'BEGIN { print x + 1.5 }')" \
        "$(awk -v y="$y2" 'BEGIN { print y - 2 }')"
}
print_sheet letter a4 105 75 105 222 595 842 "$work/black.vnx" --piece disc
print_sheet a4 letter 107.95 76.2 107.95 203.2 612 792 "$work/black.vnx" --piece disc
print_sheet letter a4 105 75 105 222 595 842 --check-page disc
text=$(timeout 30 pdftotext -layout "$pdf" - | tr -s ' \n' ' ') || fail "pdftotext could not read $pdf"
for phrase in "Printed on A4 with offsets 1.50 mm across, -2.00 mm down" \
    "Label 2: its centre 105.00 mm from the paper's left edge and 222.00 mm"; do
    grep -qF -- "$phrase" <<<"$text" || { echo "$text"; fail "the disc check page lacks: $phrase"; }
done

echo "PASS: one Letter page with \"$title\" arrived at $queue, corrected as kept; the check page whole;"
echo "      with nothing kept, the window and the tool both printed on the queue's default Letter paper;"
echo "      the disc label landed where it belongs on Letter and on A4, on plain paper and on the"
echo "      queue's kept label sheets (corrected), and so did the disc check page's circles"
