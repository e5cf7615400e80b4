#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Writes pictures as players make them with ImageMagick, each option a user
# reaches for, into FOLDER: NAME.bmp, and beside it NAME.ppm, ImageMagick's
# own reading of that file on black, which the picture table test compares
# what the program shows with.
# usage: make-magick-pictures.sh FOLDER
set -euo pipefail
folder=${1:?usage: make-magick-pictures.sh FOLDER}
mkdir -p "$folder"
rm -f "$folder"/*.bmp "$folder"/*.ppm
source=$folder/source.png
# Odd sides, a few dozen colours (edges drawn smooth), shapes that show a
# picture upside down or with its palette shifted.
convert -size 61x37 xc:white -fill red -draw 'rectangle 3,2 30,20' -fill blue -draw 'rectangle 20,10 50,30' \
    -fill lime -draw 'circle 45,8 50,12' -fill black -draw 'line 0,36 60,0' "$source"

# make NAME OPTION... FORMAT: the source written by `convert OPTION...` as FORMAT.
make() {
    local name=$1 format=${*: -1}
    convert "$source" "${@:2:$#-2}" "$format:$folder/$name.bmp"
    convert "$folder/$name.bmp" -background black -flatten -depth 8 "ppm:$folder/$name.ppm"
}
make palette-rle8-v5 -type palette BMP
make palette-rle8-info -type palette BMP3
make palette-v5 -type palette -compress None BMP
make palette-info -type palette -compress None BMP3
make palette-core -type palette BMP2
make monochrome-v4 -monochrome BMP
make monochrome-info -monochrome BMP3
make sixteen-colours-v5 -colors 16 -type palette BMP
make sixteen-colours-rle8-info -colors 16 -type palette -compress RLE BMP3
make grey-v4 -type grayscale BMP
make truecolour-v5 BMP
make truecolour-info BMP3
make truecolour-core BMP2
make rgb565-v5 -define bmp:subtype=RGB565 BMP
make transparent-v5 -alpha set -region 11x11+0+0 -alpha transparent +region BMP
rm "$source"
