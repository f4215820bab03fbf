#!/usr/bin/env bash
# check-reproducible.sh [SCRATCH]
# Packs the last commit twice, from two clean clones in folders of different names and lengths
# under SCRATCH (default /tmp/doubledrop-repro), one after the other (so at different times), the
# second with another umask, time zone and locale, each with no compiler cache; both packages
# of each pair must be the same bytes. When they are not, the members that differ are listed
# (control fields, file list with modes and times, then each file whose bytes differ).
set -euo pipefail

source_tree=$(cd "$(dirname "$0")/.." && pwd)
scratch=${1:-/tmp/doubledrop-repro}
commit=$(git -C "$source_tree" rev-parse HEAD)
fail() { echo "check-reproducible: $*" >&2; exit 1; }
if [ -n "$(git -C "$source_tree" status --porcelain --untracked-files=no)" ]; then
    echo "check-reproducible: uncommitted changes are not in the check; it packs $commit"
fi

rm -rf "$scratch" && mkdir -p "$scratch"
pack() {  # FOLDER UMASK TZ LANG
    local dir=$1
    echo "== make package in $dir (umask $2, TZ=$3, LANG=$4) at $(date -u +%T)"
    (umask "$2" && git clone -q --no-hardlinks "$source_tree" "$dir" &&
        git -C "$dir" checkout -q --detach "$commit" && cd "$dir" &&
        TZ=$3 LANG=$4 LC_ALL= CCACHE_DISABLE=1 make --no-print-directory package) >"$dir.log" 2>&1 ||
        { tail -n 40 "$dir.log"; fail "make package failed in $dir (log: $dir.log)"; }
}
pack "$scratch/a" 0022 UTC C.UTF-8
pack "$scratch/second-clone-b" 0002 Asia/Shanghai C

# What differs between two packages, member by member.
differences() {  # DEB_A DEB_B
    local x=$scratch/diff-a y=$scratch/diff-b
    rm -rf "$x" "$y" && mkdir -p "$x" "$y"
    diff <(ar tv "$1") <(ar tv "$2") || true
    diff <(dpkg-deb -I "$1") <(dpkg-deb -I "$2") || true
    diff <(dpkg-deb -c "$1") <(dpkg-deb -c "$2") || true
    dpkg-deb -x "$1" "$x" && dpkg-deb -x "$2" "$y"
    diff -rq --no-dereference "$x" "$y" || true
}

count=0
for a in "$scratch"/a/build-package/package/*.deb; do
    b=$scratch/second-clone-b/build-package/package/$(basename "$a")
    [ -f "$b" ] || fail "the second build made no $(basename "$a")"
    if ! cmp -s "$a" "$b"; then
        echo "check-reproducible: $(basename "$a") differs between the two builds:"
        differences "$a" "$b"
        fail "the package is not reproducible"
    fi
    echo "same bytes: $(basename "$a") $(sha256sum <"$a" | cut -c1-16) ($(stat -c %s "$a") bytes)"
    count=$((count + 1))
done
[ $count = 3 ] || fail "expected three packages, found $count"
rm -rf "$scratch"
echo "check-reproducible: $commit packs to the same bytes in both folders"
