#!/usr/bin/env bash
# make-deb.sh BUILD_DIR OUT_DIR
# Packs a built tree (configured as `make package` does: the executable installed to games/) into
# OUT_DIR/doubledrop_<version>_<arch>.deb, its assets (the same on every architecture) into
# OUT_DIR/doubledrop-data_<version>_all.deb and its debug symbols into
# OUT_DIR/doubledrop-dbgsym_<version>_<arch>.deb, the way debhelper would lay them out:
#   - the installed tree under /usr without the copies of the DejaVu fonts (the game reads those
#     of fonts-dejavu-core, a dependency), the licence texts in the copyright file only;
#   - executables and libraries stripped, their debug information in
#     /usr/lib/debug/.build-id/xx/yyyy.debug of the dbgsym package (found by build id);
#   - control fields from packaging/control and packaging/changelog (whose version must be the
#     project's), Depends computed by dpkg-shlibdeps, Installed-Size by dpkg-gencontrol;
#   - every file 0644 (0755 for executables and folders), owned by root, its time set to
#     SOURCE_DATE_EPOCH, so that the same commit gives the same bytes anywhere (dpkg-deb sorts
#     the members and takes the archive's own times from SOURCE_DATE_EPOCH).
set -euo pipefail

build=$(cd "$1" && pwd)
out=$2
source_tree=$(cd "$(dirname "$0")/.." && pwd)
packaging=$source_tree/packaging
fail() { echo "make-deb: $*" >&2; exit 1; }
[ -n "${SOURCE_DATE_EPOCH:-}" ] || fail "SOURCE_DATE_EPOCH is not set (make package sets it)"
export SOURCE_DATE_EPOCH LC_ALL=C.UTF-8 TZ=UTC
umask 022

# A scratch source folder laid out as dpkg-shlibdeps and dpkg-gencontrol expect it.
work=$build/deb
root=$work/debian/doubledrop
data=$work/debian/doubledrop-data
dbg=$work/debian/doubledrop-dbgsym
rm -rf "$work" && mkdir -p "$root/DEBIAN" "$data/DEBIAN" "$data/usr/share" "$dbg/DEBIAN" "$out"
rm -f "$out"/doubledrop*.deb

# The version: the changelog's, which must be an entry for the version being built.
project_version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
version=$(dpkg-parsechangelog -l "$packaging/changelog" -S Version)
[ "${version%-*}" = "$project_version" ] ||
    fail "packaging/changelog's latest entry is $version; add one for $project_version"
arch=$(dpkg --print-architecture)

cmake --install "$build" --prefix "$root/usr" >/dev/null
exe=$root/usr/games/doubledrop
[ -x "$exe" ] || fail "no $exe: configure with -DDOUBLEDROP_INSTALL_BINDIR=games"

# Fonts: Debian's own. The game reads DejaVu Sans from fonts-dejavu-core (a dependency) when its
# assets carry no copy; a link to it would be refused, as every link out of the assets folder is.
share=$root/usr/share/doubledrop
for font in "$share"/Fonts/*.ttf; do
    system=/usr/share/fonts/truetype/dejavu/$(basename "$font")
    cmp -s "$font" "$system" || fail "$font is not the font $system of fonts-dejavu-core"
    rm "$font"
done
find "$share" -name 'LICENSE*' -delete
rmdir "$share/Fonts"
mv "$share" "$data/usr/share/doubledrop"

# Debug information apart, by build id, as dh_strip does it.
build_ids=()
while IFS= read -r -d '' file; do
    type=$(readelf -h "$file" 2>/dev/null | sed -n 's/^ *Type: *\([A-Z]*\).*/\1/p') || true
    [ "$type" = EXEC ] || [ "$type" = DYN ] || continue
    id=$(readelf -n "$file" | sed -n 's/^ *Build ID: *//p')
    [ -n "$id" ] || fail "$file has no build id (link with -Wl,--build-id)"
    debug=$dbg/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug
    mkdir -p "$(dirname "$debug")"
    objcopy --only-keep-debug --compress-debug-sections "$file" "$debug"
    if [[ $file == *.so* ]]; then
        strip --remove-section=.comment --remove-section=.note --strip-unneeded "$file"
    else
        strip --remove-section=.comment --remove-section=.note "$file"
    fi
    objcopy --add-gnu-debuglink="$debug" "$file"
    build_ids+=("$id")
done < <(find "$root" -type f -print0 | LC_ALL=C sort -z)
[ ${#build_ids[@]} -gt 0 ] || fail "no executable was found to strip"

for tree in "$root" "$data"; do
    docs=$tree/usr/share/doc/$(basename "$tree")
    mkdir -p "$docs"
    cp "$packaging/copyright" "$docs/copyright"
    gzip -9n <"$packaging/changelog" >"$docs/changelog.Debian.gz"
    install -D -m 0644 "$packaging/lintian-overrides" \
        "$tree/usr/share/lintian/overrides/$(basename "$tree")"
done
mkdir -p "$dbg/usr/share/doc"
ln -s doubledrop "$dbg/usr/share/doc/doubledrop-dbgsym"

# Modes as dh_fixperms sets them: the only executable files are the ELF executables in games/.
for tree in "$root" "$data" "$dbg"; do
    find "$tree" -type d -exec chmod 0755 {} +
    find "$tree" -type f -exec chmod 0644 {} +
done
find "$root/usr/games" -type f -exec chmod 0755 {} +

cp "$packaging/control" "$packaging/changelog" "$work/debian/"
(
    cd "$work"
    mapfile -t elves < <(find "$root" -type f -perm -u+x -o -type f -name '*.so*' | LC_ALL=C sort)
    dpkg-shlibdeps -Tdebian/doubledrop.substvars "${elves[@]}"
    dpkg-gencontrol -pdoubledrop -P"$root" -Tdebian/doubledrop.substvars
    dpkg-gencontrol -pdoubledrop-data -P"$data"
    dpkg-gencontrol -pdoubledrop -P"$dbg" -Tdebian/doubledrop.substvars -DPackage=doubledrop-dbgsym \
        '-DDepends=doubledrop (= ${binary:Version})' -URecommends -USuggests -UHomepage \
        -DSection=debug -DPriority=optional -DAuto-Built-Package=debug-symbols \
        "-DDescription=debug symbols for doubledrop" "-DBuild-Ids=${build_ids[*]}"
)
for tree in "$root" "$data" "$dbg"; do
    (cd "$tree" && find . -path ./DEBIAN -prune -o -type f -printf '%P\0' | LC_ALL=C sort -z |
        xargs -0r md5sum) >"$tree/DEBIAN/md5sums"
    chmod 0644 "$tree/DEBIAN/control" "$tree/DEBIAN/md5sums"
    find "$tree" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
done

dpkg-deb --root-owner-group -Zxz --build "$root" "$out/doubledrop_${version}_${arch}.deb" >/dev/null
dpkg-deb --root-owner-group -Zxz --build "$data" "$out/doubledrop-data_${version}_all.deb" >/dev/null
dpkg-deb --root-owner-group -Zxz --build "$dbg" \
    "$out/doubledrop-dbgsym_${version}_${arch}.deb" >/dev/null
echo "make-deb: $(cd "$out" && echo doubledrop*_"$version"_*.deb)"
