#!/bin/bash
# Writes the message template of every text the game shows to the file given (po/doubledrop.pot
# when run by hand): the marked texts of the C++ sources (Tr(...) and N_(...)), the desktop entry
# and the AppStream metainfo. No locations and sorted, so the template changes only when a text
# does; the tests compare a fresh one with the checked-in file.
set -euo pipefail
export LC_ALL=C.UTF-8
src=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$src/po/doubledrop.pot}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$src"
find app engine game -name '*.cpp' -o -name '*.h' | LC_ALL=C sort > "$tmp/files"
xgettext --language=C++ --from-code=UTF-8 --keyword= --keyword=Tr:1 --keyword=N_ \
    --no-location --sort-output -f "$tmp/files" -o "$tmp/code.pot"
xgettext --language=Desktop --keyword= --keyword=Name --keyword=GenericName --keyword=Comment \
    --keyword=Keywords --no-location --sort-output \
    app/desktop/doubledrop.desktop.in -o "$tmp/desktop.pot"
# (xgettext warns of non-ASCII message ids; the game's texts are UTF-8 throughout)
xgettext --its=/usr/share/gettext/its/metainfo.its --from-code=UTF-8 --no-location --sort-output \
    app/desktop/doubledrop.metainfo.xml.in -o "$tmp/metainfo.pot"
{
    cat <<'HEADER'
# The texts Doubledrop shows, for its translations.
msgid ""
msgstr ""
"Project-Id-Version: doubledrop\n"
"MIME-Version: 1.0\n"
"Content-Type: text/plain; charset=UTF-8\n"
"Content-Transfer-Encoding: 8bit\n"

HEADER
    msgcat --no-location --sort-output --use-first --to-code=UTF-8 "$tmp/code.pot" "$tmp/desktop.pot" \
        "$tmp/metainfo.pot" | sed '1,/^$/d'
} > "$tmp/all.pot"
mv "$tmp/all.pot" "$out"
