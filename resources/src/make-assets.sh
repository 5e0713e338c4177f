#!/bin/sh
# Remakes El-Nuvareth's artwork, sounds and sample phrases in resources/
# from the sources in resources/src/, then checks the results.
#
#   resources/src/make-assets.sh        (from any directory)
#
# Needs rsvg-convert (librsvg2-bin), ImageMagick (convert), sox, python3,
# and the fonts DejaVu Sans (fonts-dejavu-core) and Noto Naskh Arabic
# (fonts-noto-core) for the logo. The outputs are committed, so building
# the program does not need any of this. Running it again gives the same
# bytes.

set -eu

SRC=$(cd "$(dirname "$0")" && pwd)
OUT=$(dirname "$SRC")
TOOL="python3 $SRC/assettool.py"

need() {
    command -v "$1" >/dev/null 2>&1 || {
        echo "make-assets: '$1' is missing (apt-get install $2)" >&2
        exit 1
    }
}
need rsvg-convert librsvg2-bin
need convert imagemagick
need sox sox
need python3 python3

font_ok() {
    fc-match "$1" 2>/dev/null | grep -q "\"$1\"" || {
        echo "make-assets: font '$1' is missing (apt-get install $2)" >&2
        exit 1
    }
}
font_ok "DejaVu Sans" fonts-dejavu-core
font_ok "Noto Naskh Arabic" fonts-noto-core

mkdir -p "$OUT/icons"

echo "phrases"
$TOOL thekr "$SRC/thekr.utf8.txt" "$OUT/thekr.txt"

# The program shows bubble.bmp at 100 % and bubble@2x.bmp at 200 % (bitmaps
# with alpha, which Qt reads without libpng), and draws bubble.svg itself at
# other scales; the checks compare the screen against bubble.png.
echo "bubble"
rsvg-convert -w 250 -h 150 -o "$OUT/bubble.png" "$SRC/bubble.svg"
$TOOL bubble "$OUT/bubble.png"
convert "$OUT/bubble.png" -define bmp:format=bmp4 "$OUT/bubble.bmp"
big=$(mktemp --suffix=.png)
rsvg-convert -w 500 -h 300 -o "$big" "$SRC/bubble.svg"
$TOOL png "$big" 500 300
convert "$big" -define bmp:format=bmp4 "$OUT/bubble@2x.bmp"
rm -f "$big"

echo "icons"
for size in 16 32 48 128; do
    png="$OUT/icons/el-nuvareth-$size.png"
    rsvg-convert -w $size -h $size -o "$png" "$SRC/icon.svg"
    $TOOL png "$png" $size $size
    convert "$png" -define bmp:format=bmp4 "$OUT/icons/el-nuvareth-$size.bmp"
done
cp "$SRC/icon.svg" "$OUT/icons/el-nuvareth.svg"
# The tray's sizes at 100 % to 400 % (16, 20, 24, 32, 40, 48, 64: the small
# icon at 100, 125, 150, 200, 250, 300, 400 %) and a large one, drawn at each
# size rather than shrunk from another. Each size twice, in 256 colours and in
# 32-bit colour with alpha: Windows takes whichever the screen and the place
# need. The in-between sizes are only in the .ico.
frames=$(mktemp -d)
for size in 20 24 40 64; do
    rsvg-convert -w $size -h $size -o "$frames/$size.png" "$SRC/icon.svg"
    $TOOL png "$frames/$size.png" $size $size
done
$TOOL ico "$OUT/icons/el-nuvareth.ico" "$OUT/icons/el-nuvareth-16.png" "$frames/20.png" \
    "$frames/24.png" "$OUT/icons/el-nuvareth-32.png" "$frames/40.png" \
    "$OUT/icons/el-nuvareth-48.png" "$frames/64.png" "$OUT/icons/el-nuvareth-128.png"
rm -rf "$frames"
sizes=$(identify -format '%wx%h ' "$OUT/icons/el-nuvareth.ico")
[ "$sizes" = "16x16 16x16 20x20 20x20 24x24 24x24 32x32 32x32 40x40 40x40 48x48 48x48 64x64 64x64 128x128 128x128 " ] || {
    echo "make-assets: el-nuvareth.ico holds '$sizes'" >&2
    exit 1
}
echo "  $OUT/icons/el-nuvareth.ico: $sizes"

echo "logo"
rsvg-convert -w 297 -h 134 -o "$OUT/logo.png" "$SRC/logo.svg"
$TOOL png "$OUT/logo.png" 297 134

# Sounds: soft sine chimes, each note with a 10 ms rise and a smooth fall
# over the rest of its length, mixed and brought to -6 dBFS. -D turns dither
# off so the output is the same on every run.
note() {  # note FREQ LENGTH FALL DELAY
    echo "|sox -n -r 44100 -c 1 -p synth $2 sine $1 fade q 0.01 $2 $3 pad $4"
}
echo "sounds"
# rising, E5 then A5
sox -D -m -v 0.5 "$(note 660 0.30 0.29 0)" -v 0.5 "$(note 880 0.36 0.35 0.12)" \
    -r 44100 -b 16 -c 1 -e signed-integer "$OUT/playin.wav" gain -n -6
$TOOL wav "$OUT/playin.wav" 0.2 0.6
# falling, G5 then C5, lingering a little longer
sox -D -m -v 0.5 "$(note 784 0.30 0.29 0)" -v 0.5 "$(note 523.25 0.40 0.39 0.13)" \
    -r 44100 -b 16 -c 1 -e signed-integer "$OUT/playoff.wav" gain -n -6
$TOOL wav "$OUT/playoff.wav" 0.2 0.6

echo "done"
