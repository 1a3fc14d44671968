#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Lists what keeps a shipped language from being complete, and fails on any.

  pocheck.py PO_FOLDER

For each language in PO_FOLDER/LINGUAS: every entry without a translation (empty or
fuzzy) and every translation whose placeholders (%1..%99, %L1, %n) differ from the
English. Every catalogue in the folder must carry X-Qt-Contexts: true, without which
Qt's look-ups miss. A plural form may name its number in words ("one visit"), so %n
may be missing from a plural translation, never added to one without it.
"""

import os
import re
import sys
from collections import Counter

import polib

# Tabs count too: they part the log's and the tables' columns.
PLACEHOLDER = re.compile(r"%(?:L?[1-9][0-9]?|n)|\t")


def placeholders(text):
    return Counter(PLACEHOLDER.findall(text))


def shipped(folder):
    path = os.path.join(folder, "LINGUAS")
    if not os.path.exists(path):
        return []
    languages = []
    with open(path, encoding="utf-8") as file:
        for line in file:
            languages += line.split("#", 1)[0].split()
    return languages


def entry_name(entry):
    return f"{entry.msgctxt or ''} {entry.msgid!r}"


def entry_faults(entry):
    if entry.msgid_plural:
        forms = [entry.msgstr_plural[k] for k in sorted(entry.msgstr_plural)]
        if not forms or any(not form for form in forms) or "fuzzy" in entry.flags:
            return ["untranslated"]
        english = placeholders(entry.msgid) | placeholders(entry.msgid_plural)
        faults = []
        for index, form in enumerate(forms):
            found = placeholders(form)
            if found - english or +(english - found) - Counter({"%n": english["%n"]}):
                faults.append(f"form {index}: placeholders {sorted(found.elements())} "
                              f"where the English has {sorted(english.elements())}")
        return faults
    if not entry.msgstr or "fuzzy" in entry.flags:
        return ["untranslated"]
    english, found = placeholders(entry.msgid), placeholders(entry.msgstr)
    if english != found:
        return [f"placeholders {sorted(found.elements())} where the English has {sorted(english.elements())}"]
    return []


def check(folder):
    faults = []
    for name in sorted(os.listdir(folder)):
        if name.endswith(".po"):
            catalogue = polib.pofile(os.path.join(folder, name))
            if catalogue.metadata.get("X-Qt-Contexts") != "true":
                faults.append(f"{name}: no X-Qt-Contexts: true header")
    for language in shipped(folder):
        path = os.path.join(folder, language + ".po")
        if not os.path.exists(path):
            faults.append(f"{language}.po: listed in LINGUAS but missing")
            continue
        for entry in polib.pofile(path):
            if entry.obsolete:
                continue
            faults += [f"{language}.po: {entry_name(entry)}: {fault}" for fault in entry_faults(entry)]
    return faults


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    faults = check(sys.argv[1])
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} faults in the shipped catalogues", file=sys.stderr)
        return 1
    languages = shipped(sys.argv[1])
    print("Shipped and complete: " + (" ".join(languages) if languages else "(none yet)"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
