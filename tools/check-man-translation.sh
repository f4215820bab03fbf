#!/bin/bash
# A translated manual page keeps up with the English one: as many sections and items, the same
# options named, and groff sets it without a warning. Usage: check-man-translation.sh EN.6 TR.6
set -euo pipefail
export LC_ALL=C.UTF-8
english=$1
translated=$2
status=0
count() { grep -c "^\\$1\\b" "$2" || true; }
for macro in .SH .TP; do
    a=$(count "$macro" "$english")
    b=$(count "$macro" "$translated")
    if [[ "$a" != "$b" ]]; then
        echo "$translated: $b $macro, the English page has $a"
        status=1
    fi
done
options() { grep -o '\\-\\-[a-z\\-]*[a-z]' "$1" | sed 's/\\//g' | sort -u; }
if ! diff <(options "$english") <(options "$translated"); then
    echo "$translated: the options named differ from the English page's (< English, > translated)"
    status=1
fi
warnings=$(groff -K utf-8 -man -Tutf8 -ww -z "$translated" 2>&1)
if [[ -n "$warnings" ]]; then
    echo "$warnings"
    status=1
fi
exit $status
