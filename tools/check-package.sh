#!/usr/bin/env bash
# check-package.sh PACKAGE_DIR BUILD_DIR
# Checks the packages of tools/make-deb.sh in PACKAGE_DIR as a packager would:
#   - lintian on the three: no error and no warning (info and pedantic tags are shown);
#   - the game depends on runtime packages only;
#   - all three unpacked into a fresh scratch root in BUILD_DIR (never the machine's own /usr) and
#     checked there by tools/check-install.sh (the fonts are those of fonts-dejavu-core);
#   - the shipped binaries are stripped, and an address of each resolves to its function and
#     source line through the dbgsym package's /usr/lib/debug/.build-id, as for a crash report;
#   - no file of any of them holds the path of the source or the build tree, or a placeholder
#     address (example.org).
# Exits non-zero with the reason on the first failure.
set -euo pipefail

dir=$1
build=$(cd "$2" && pwd)
source_tree=$(cd "$(dirname "$0")/.." && pwd)
fail() { echo "check-package: $*" >&2; exit 1; }

one() {
    local found=("$dir"/$1)
    [ ${#found[@]} = 1 ] && [ -f "${found[0]}" ] || fail "not exactly one $1 in $dir"
    echo "${found[0]}"
}
deb=$(one 'doubledrop_*.deb')
data=$(one 'doubledrop-data_*.deb')
dbgsym=$(one 'doubledrop-dbgsym_*.deb')

echo "== lintian $(lintian --version | sed 's/^Lintian v//')"
lintian --display-info --pedantic --fail-on error,warning "$deb" "$data" "$dbgsym" ||
    fail "lintian reports errors or warnings"
echo "lintian: no error, no warning (overridden: $(grep -v '^#' "$source_tree/packaging/lintian-overrides" |
    tr '\n' ' '))"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
if grep -qE -- '-dev\b' <<<"$depends"; then fail "the package depends on -dev packages"; fi

root=$build/package-root
rm -rf "$root" && mkdir -p "$root"
for package in "$deb" "$data" "$dbgsym"; do dpkg -x "$package" "$root"; done
sdk=
[ -e "$build/app/libvexo.so" ] && sdk=--sdk
grep -qE '(^|, )fonts-dejavu-core(,|$)' <<<"$depends" || fail "the game needs fonts-dejavu-core"
"$source_tree/tools/check-install.sh" $sdk --system-fonts "$root/usr" "$build/package-data"

# Stripped, and resolved from the debug symbols as a crash report's addresses would be.
debug_dir=$root/usr/lib/debug
resolve() {  # ELF FUNCTION
    local elf=$1 function=$2 id debug address
    file "$elf" | grep -q ', stripped' || fail "$elf is not stripped"
    if readelf -S "$elf" | grep -q '\.debug_info'; then fail "$elf still has debug information"; fi
    id=$(readelf -n "$elf" | sed -n 's/^ *Build ID: *//p')
    debug=$debug_dir/.build-id/${id:0:2}/${id:2}.debug
    [ -f "$debug" ] || fail "no debug file $debug for $elf"
    address=$(nm "$debug" | awk -v f="$function" '!found && $3 == f && $2 ~ /^[Tt]$/ { print $1; found = 1 }')
    [ -n "$address" ] || fail "no function $function in $debug"
    address=$(printf '0x%x' $((0x$address + 4)))
    local answer
    answer=$(gdb -nx -batch -ex "set debug-file-directory $debug_dir" -ex "file $elf" \
        -ex "info symbol $address" -ex "info line *$address" 2>&1)
    grep -q "^$function + 4 in section .text" <<<"$answer" ||
        fail "gdb did not resolve $address of $elf to $function: $answer"
    grep -q '^Line [0-9]* of "' <<<"$answer" || fail "gdb found no source line for $address: $answer"
    echo "resolved: $(basename "$elf") $address -> $(head -n1 <<<"$answer"), $(grep '^Line' <<<"$answer" | cut -d' ' -f1-4)"
}
resolve "$root/usr/games/doubledrop" main
[ -n "$sdk" ] && resolve "$root/usr/lib/doubledrop/libvexo.so" Vexo_Ads_closeAd

# No build path in any file, the debug files' compressed sections included.
scratch=$(mktemp -d) && trap 'rm -rf "$scratch"' EXIT
while IFS= read -r -d '' file; do
    plain=$file
    if [[ $file == *.debug ]]; then
        plain=$scratch/plain && objcopy --decompress-debug-sections "$file" "$plain"
    fi
    for path in "$source_tree" "$build"; do
        if grep -qaF "$path" "$plain"; then fail "${file#"$root"} holds the path $path"; fi
    done
done < <(find "$root" -type f -print0)
# Nor an address of the documentation's reserved example domains: a placeholder.
if grep -rlaE 'example\.(org|com|net)' "$root"; then fail "placeholder addresses in the files above"; fi
echo "check-package: $deb, $data and $dbgsym are clean"
