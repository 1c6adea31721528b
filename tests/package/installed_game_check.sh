#!/usr/bin/env bash
# Packs the game as a .deb, unpacks it into a scratch root (as dpkg would install it, without
# root) and runs the installed program from an unrelated folder: --version, a few headless
# frames on the installed assets, and a few frames in a window on SDL's offscreen driver, which
# loads the window module from the installed module folder.
#
#   installed_game_check.sh BUILD_DIR VERSION
set -euo pipefail
build=$1
version=$2
scratch=$(mktemp -d "${TMPDIR:-/tmp}/sr-package.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; fail "cpack did not make the package"; }
deb=$(find "$scratch/out" -maxdepth 1 -name 'splash-rider_*.deb' | head -n 1)
[ -n "$deb" ] || fail "no splash-rider_*.deb in $scratch/out"

echo "== $(basename "$deb")"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for needed in libsdl2 libsdl2-mixer libepoxy libavcodec libcurl libsqlite3 fonts-dejavu-core; do
  grep -q "$needed" <<<"$depends" || fail "Depends lacks $needed"
done
if grep -qE -- '-dev\b' <<<"$depends"; then fail "Depends names a development package"; fi

dpkg-deb -c "$deb" | awk '{print $NF}' >"$scratch/files"
for path in ./usr/bin/splash-rider ./usr/lib/splash-rider/sr_platform_sdl.so ./usr/lib/splash-rider/sr_video_ffmpeg.so \
  ./usr/share/splash-rider/Scenes/Game.json ./usr/share/applications/splash-rider.desktop \
  ./usr/share/icons/hicolor/256x256/apps/splash-rider.png; do
  grep -qxF "$path" "$scratch/files" || fail "the package lacks $path"
done

dpkg-deb -x "$deb" "$scratch/root"
game="$scratch/root/usr/bin/splash-rider"
mkdir -p "$scratch/elsewhere"
cd "$scratch/elsewhere"
# Nothing points the installed program at the build: it finds its parts from its own folder.
unset SR_ASSETS
export SR_WEB_LOOPBACK_ONLY=1 SDL_AUDIODRIVER=dummy

[ "$("$game" --version)" = "splash-rider $version" ] || fail "--version printed '$("$game" --version)'"

"$game" --headless --frames 30 --data-dir "$scratch/data" --trace "$scratch/trace.jsonl" >"$scratch/headless.log" 2>&1 ||
  { cat "$scratch/headless.log"; fail "the installed program's headless run failed"; }
grep -q '"state":"Home"' "$scratch/trace.jsonl" || { head -c 2000 "$scratch/trace.jsonl"; fail "the game never reached Home"; }

SDL_VIDEODRIVER=offscreen "$game" --frames 5 --no-vsync --data-dir "$scratch/data" >"$scratch/window.log" 2>&1 ||
  { cat "$scratch/window.log"; fail "the installed program's window run failed"; }
echo "installed program ran headless and in a window from $scratch/elsewhere"
