#!/usr/bin/env bash
# check-install.sh [--sdk] [--system-fonts] PREFIX [DATA_DIR]
# Checks a game laid out under PREFIX (by `cmake --install --prefix`, or a package unpacked into
# a scratch root) as a desktop would use it: the installed binary runs headless from there, with
# a fresh data folder, and reads its assets from PREFIX/share/doubledrop (not from the build or
# the source tree, whose path is not in the binary), from PREFIX/bin or, as the Debian package
# lays it out, PREFIX/games; the desktop entry and the metainfo
# validate; the icons are there at every size; the manual page renders. With --sdk (a build
# that made the native SDK library) the library must be installed where the game looks for it.
# With --system-fonts (the Debian package) the assets carry no fonts: the game reads DejaVu Sans
# from fonts-dejavu-core.
# Exits non-zero with the reason on the first failure.
set -euo pipefail

sdk=0
if [ "${1:-}" = --sdk ]; then sdk=1; shift; fi
font=share/doubledrop/Fonts/DejaVuSans.ttf
if [ "${1:-}" = --system-fonts ]; then font=; shift; fi
prefix=$(cd "$1" && pwd)
data=${2:-$(mktemp -d)}
source_tree=$(cd "$(dirname "$0")/.." && pwd)
app_id=org.doubledrop.Doubledrop
fail() { echo "check-install: $*" >&2; exit 1; }

exe=$prefix/bin/doubledrop
[ -e "$exe" ] || exe=$prefix/games/doubledrop
[ -x "$exe" ] || fail "no executable at $exe"
for f in share/doubledrop/Config/LevelInfo.json $font \
         share/applications/$app_id.desktop share/metainfo/$app_id.metainfo.xml \
         share/man/man6/doubledrop.6.gz; do
    [ -f "$prefix/$f" ] || fail "missing $f"
done
if [ -z "$font" ]; then
    [ ! -e "$prefix/share/doubledrop/Fonts" ] || fail "$prefix/share/doubledrop/Fonts is there"
    [ -f /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf ] || fail "fonts-dejavu-core is missing"
fi
for size in 16 24 32 48 64 128 256 512; do
    icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png
    [ -f "$icon" ] || fail "missing the ${size} px icon"
    file "$icon" | grep -q "PNG image data, $size x $size" || fail "$icon is not a $size px PNG"
done
if [ $sdk = 1 ]; then
    lib=$prefix/lib/doubledrop/libvexo.so
    file -L "$lib" 2>/dev/null | grep -q "ELF.*shared object" || fail "no SDK library at $lib"
fi
# A path into the source tree compiled in would let an install work only beside its checkout.
if grep -qaF "$source_tree/assets" "$exe"; then fail "$exe holds the path $source_tree/assets"; fi

# A few hundred frames of play from the installed tree, in a data folder of its own.
rm -rf "$data" && mkdir -p "$data"
log=$data/run.log
summary=$("$exe" --headless --mode ball --autoplay --frames 400 --seed 5 --summary \
    --data-dir "$data" 2>"$log") || { cat "$log" >&2; fail "the installed game failed"; }
grep -q "assets from $prefix/share/doubledrop\$" "$log" ||
    { cat "$log" >&2; fail "the installed game did not read its assets from $prefix/share/doubledrop"; }
if grep -E '^(ERROR|EXCEPTION):' "$log"; then fail "the installed game logged errors"; fi
echo "$summary" | grep -q '"scene":"Main"' || fail "no game was played: $summary"
echo "$summary" | grep -q '"frames":400' || fail "the run stopped early: $summary"
[ -s "$data/persistentInfo.json" ] || fail "no archive was written in $data"

desktop-file-validate "$prefix/share/applications/$app_id.desktop"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$app_id.metainfo.xml"
zcat "$prefix/share/man/man6/doubledrop.6.gz" | groff -man -ww -z
echo "check-install: $prefix is a working install ($summary)"
