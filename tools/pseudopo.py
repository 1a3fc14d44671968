#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the pseudo-language: every entry of a catalogue, translated as ⟦English⟧.

  pseudopo.py CATALOGUE.po OUT.po

Not shipped: tests load it and look for any text on screen without the brackets, which
is a text that does not pass through the catalogue. Placeholders stay as they are.
"""

import sys

import polib

OPEN, CLOSE = "\u27e6", "\u27e7"


def pseudo(source):
    result = polib.POFile(wrapwidth=0)
    result.metadata = {
        "Language": "pseudo",
        "MIME-Version": "1.0",
        "Content-Type": "text/plain; charset=UTF-8",
        "Content-Transfer-Encoding": "8bit",
        # Qt's numerus rules for English: two forms, as written below
        "X-Language": "en",
        "Plural-Forms": "nplurals=2; plural=(n != 1);",
        "X-Qt-Contexts": "true",
    }
    for entry in source:
        if entry.obsolete:
            continue
        copy = polib.POEntry(msgctxt=entry.msgctxt, msgid=entry.msgid, msgid_plural=entry.msgid_plural,
                             flags=[flag for flag in entry.flags if flag != "fuzzy"])
        if entry.msgid_plural:
            copy.msgstr_plural = {0: OPEN + entry.msgid + CLOSE, 1: OPEN + entry.msgid_plural + CLOSE}
        else:
            copy.msgstr = OPEN + entry.msgid + CLOSE
        result.append(copy)
    return result


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    pseudo(polib.pofile(sys.argv[1])).save(sys.argv[2])
    return 0


if __name__ == "__main__":
    sys.exit(main())
