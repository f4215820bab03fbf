#!/bin/bash
# The translations are complete: the checked-in template holds exactly the texts the sources,
# the desktop entry and the metainfo mark today, and every catalogue in po/LINGUAS translates
# each of them, none left empty or fuzzy, and compiles cleanly.
set -euo pipefail
export LC_ALL=C.UTF-8
src=$(cd "$(dirname "$0")/.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
status=0
"$src/tools/update-pot.sh" "$tmp/fresh.pot" 2> "$tmp/xgettext.log" || { cat "$tmp/xgettext.log"; exit 1; }
if ! diff -u "$src/po/doubledrop.pot" "$tmp/fresh.pot"; then
    echo "po/doubledrop.pot is out of date: run tools/update-pot.sh and translate what is new"
    status=1
fi
while read -r language; do
    [[ -z "$language" || "$language" == \#* ]] && continue
    po="$src/po/$language.po"
    msgfmt --check -o /dev/null "$po" || status=1
    if ! msgcmp "$po" "$tmp/fresh.pot"; then
        echo "$language.po lacks texts of the template"
        status=1
    fi
    for kind in untranslated only-fuzzy; do
        left=$(msgattrib --$kind --no-obsolete "$po")
        if [[ -n "$left" ]]; then
            echo "$language.po: $kind texts:"
            echo "$left"
            status=1
        fi
    done
done < "$src/po/LINGUAS"
exit $status
