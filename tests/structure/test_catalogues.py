# SPDX-License-Identifier: GPL-3.0-or-later
"""The catalogue check and the pseudo-language on small catalogues."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools"))
import polib  # noqa: E402
import pocheck  # noqa: E402
import pseudopo  # noqa: E402

HEADER = '''msgid ""
msgstr ""
"Language: {lang}\\n"
"Content-Type: text/plain; charset=UTF-8\\n"
"Plural-Forms: {plurals}\\n"
"X-Language: {lang}\\n"
{contexts}
'''

TWO = "nplurals=2; plural=(n != 1);"


def catalogue(lang="de", plurals=TWO, contexts=True, entries=""):
    return HEADER.format(lang=lang, plurals=plurals,
                         contexts='"X-Qt-Contexts: true\\n"' if contexts else "") + entries


class CatalogueCheckTest(unittest.TestCase):
    def faults(self, files, linguas):
        with tempfile.TemporaryDirectory() as folder:
            for name, text in files.items():
                with open(os.path.join(folder, name), "w", encoding="utf-8") as file:
                    file.write(text)
            with open(os.path.join(folder, "LINGUAS"), "w", encoding="utf-8") as file:
                file.write(linguas)
            return pocheck.check(folder)

    def test_complete_catalogue_passes(self):
        entries = '''
msgctxt "Log|"
msgid "Total Reward:\\t"
msgstr "Gesamtbelohnung:\\t"

msgctxt "Log|"
msgid "Line %1 reads %2."
msgstr "In Zeile %1 steht %2."

msgctxt "Log|"
msgid "%n visits"
msgid_plural "%n visits"
msgstr[0] "ein Besuch"
msgstr[1] "%n Besuche"
'''
        self.assertEqual(self.faults({"de.po": catalogue(entries=entries)}, "# shipped\nde\n"), [])

    def test_each_fault_is_listed_with_its_entry(self):
        entries = '''
msgctxt "Main|"
msgid "Reset"
msgstr ""

#, fuzzy
msgctxt "Main|"
msgid "Copy"
msgstr "Kopieren"

msgctxt "Log|"
msgid "Line %1 reads %2."
msgstr "Zeile %1 liest %3."

msgctxt "Log|"
msgid "Visit %1"
msgstr "Besuch %1 %1"

msgctxt "Log|"
msgid "Total Reward:\t"
msgstr "Gesamtbelohnung: "

msgctxt "Log|"
msgid "%n visits"
msgid_plural "%n visits"
msgstr[0] "%n Besuch"
msgstr[1] ""

msgctxt "Log|"
msgid "one flower"
msgid_plural "%n flowers"
msgstr[0] "eine Blume %1"
msgstr[1] "%n Blumen"
'''
        faults = self.faults({"de.po": catalogue(entries=entries)}, "de")
        self.assertEqual(len(faults), 7, faults)
        for expected in ["Main| 'Reset': untranslated", "Main| 'Copy': untranslated",
                         "'Line %1 reads %2.': placeholders ['%1', '%3']", "'Visit %1': placeholders ['%1', '%1']",
                         "'Total Reward:\\t': placeholders [] where the English has ['\\t']",
                         "'%n visits': untranslated", "'one flower': form 0: placeholders ['%1']"]:
            self.assertTrue(any(expected in fault for fault in faults), (expected, faults))

    def test_only_shipped_languages_must_be_complete_but_all_need_contexts(self):
        untranslated = '\nmsgctxt "Main|"\nmsgid "Reset"\nmsgstr ""\n'
        files = {"de.po": catalogue(entries=untranslated), "fr.po": catalogue("fr", contexts=False)}
        self.assertEqual(self.faults(files, ""), ["fr.po: no X-Qt-Contexts: true header"])
        self.assertEqual(self.faults(files, "es"), ["fr.po: no X-Qt-Contexts: true header",
                                                    "es.po: listed in LINGUAS but missing"])


class PseudoLanguageTest(unittest.TestCase):
    def test_every_entry_bracketed_with_its_placeholders(self):
        entries = '''
msgctxt "Log|"
msgid "Line %1 reads %2."
msgstr "In Zeile %1 steht %2."

#, fuzzy
msgctxt "Main|button"
msgid "Reset"
msgstr ""

msgctxt "Log|"
msgid "%n visit"
msgid_plural "%n visits"
msgstr[0] ""
msgstr[1] ""
'''
        with tempfile.TemporaryDirectory() as folder:
            source = os.path.join(folder, "de.po")
            with open(source, "w", encoding="utf-8") as file:
                file.write(catalogue(entries=entries))
            made = pseudopo.pseudo(polib.pofile(source))
            made.save(os.path.join(folder, "pseudo.po"))
            self.assertEqual(made.metadata["X-Qt-Contexts"], "true")
            read = {(e.msgctxt, e.msgid): e for e in polib.pofile(os.path.join(folder, "pseudo.po"))}
        self.assertEqual(read[("Log|", "Line %1 reads %2.")].msgstr, "\u27e6Line %1 reads %2.\u27e7")
        self.assertEqual(read[("Main|button", "Reset")].msgstr, "\u27e6Reset\u27e7")
        self.assertNotIn("fuzzy", read[("Main|button", "Reset")].flags)
        self.assertEqual(read[("Log|", "%n visit")].msgstr_plural, {0: "\u27e6%n visit\u27e7", 1: "\u27e6%n visits\u27e7"})


if __name__ == "__main__":
    unittest.main()
