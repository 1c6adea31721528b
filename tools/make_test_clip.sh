#!/bin/sh
# Makes the short video clips the cross-promotion and video tests play, with Debian's ffmpeg.
# Each clip is 1.2 s at 10 pictures per second, 64 x 48 pixels, in three solid colours of
# 0.4 s each (red, green, blue), so a test can tell from a pixel which part is on screen:
#   clip.mp4   H.264 in MP4
#   clip.webm  VP8 in WebM
# Usage: tools/make_test_clip.sh [OUTPUT_FOLDER]   (default: tests/gameutils/crosspromo/clips)
set -eu
out=${1:-"$(dirname "$0")/../tests/gameutils/crosspromo/clips"}
mkdir -p "$out"
command -v ffmpeg >/dev/null || { echo "make_test_clip: ffmpeg is not installed (apt-get install ffmpeg)" >&2; exit 1; }

colours='color=c=red:s=64x48:r=10:d=0.4[a];color=c=lime:s=64x48:r=10:d=0.4[b];color=c=blue:s=64x48:r=10:d=0.4[c];[a][b][c]concat=n=3:v=1:a=0,format=yuv420p[v]'
# -bitexact and no metadata keep the files the same from one run to the next.
common='-hide_banner -loglevel error -y -bitexact -map_metadata -1'

# shellcheck disable=SC2086
ffmpeg $common -filter_complex "$colours" -map '[v]' -c:v libx264 -preset veryslow -crf 18 -g 5 \
  -x264-params threads=1 -movflags +faststart "$out/clip.mp4"
# shellcheck disable=SC2086
ffmpeg $common -filter_complex "$colours" -map '[v]' -c:v libvpx -b:v 200k -g 5 -threads 1 "$out/clip.webm"
echo "make_test_clip: wrote $out/clip.mp4 and $out/clip.webm"
