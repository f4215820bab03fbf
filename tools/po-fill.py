#!/usr/bin/env python3
"""Maintenance aid, not part of the build: writes a .po from the template and a table of
translations (a Python file defining T = {msgid: msgstr}), keeping msgids byte for byte."""
import re, sys

def unquote(lines):
    return "".join(bytes(l[l.index('"') + 1:l.rindex('"')], "utf-8").decode("unicode_escape").encode("latin-1").decode("utf-8") for l in lines)

def quote(text):
    esc = text.replace("\\", "\\\\").replace('"', '\\"')
    parts = esc.split("\\n") if False else None
    if "\n" not in text:
        return '"%s"' % esc.replace("\n", "\\n")
    pieces = text.split("\n")
    out = ['""']
    for i, p in enumerate(pieces):
        p = p.replace("\\", "\\\\").replace('"', '\\"')
        if i < len(pieces) - 1:
            out.append('"%s\\n"' % p)
        elif p:
            out.append('"%s"' % p)
    return "\n".join(out)

pot, table, header = sys.argv[1], sys.argv[2], sys.argv[3]
ns = {}
exec(open(table, encoding="utf-8").read(), ns)
T = ns["T"]
entries = re.split(r"\n\n", open(pot, encoding="utf-8").read().strip())
out = [open(header, encoding="utf-8").read().rstrip("\n")]
missing = []
for e in entries[1:]:
    lines = e.split("\n")
    i = next(k for k, l in enumerate(lines) if l.startswith("msgid "))
    j = next(k for k, l in enumerate(lines) if l.startswith("msgstr "))
    msgid = unquote(lines[i:j])
    if msgid not in T:
        missing.append(msgid)
        continue
    out.append("\n".join(lines[:j]) + "\nmsgstr " + quote(T[msgid]))
open(sys.argv[4], "w", encoding="utf-8").write("\n\n".join(out) + "\n")
for m in missing:
    print("untranslated:", repr(m), file=sys.stderr)
