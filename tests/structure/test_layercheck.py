# SPDX-License-Identifier: GPL-3.0-or-later
"""The layer check on small trees: what it lets pass and what it refuses."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools"))
import layercheck  # noqa: E402


class LayerCheckTest(unittest.TestCase):
    def faults(self, files):
        with tempfile.TemporaryDirectory() as root:
            for name, text in files.items():
                os.makedirs(os.path.join(root, os.path.dirname(name)), exist_ok=True)
                with open(os.path.join(root, name), "w", encoding="utf-8") as file:
                    file.write(text)
            return layercheck.check(root)

    def test_downward_and_own_folder_includes_pass(self):
        self.assertEqual(self.faults({
            "core/meadow.h": "",
            "core/routes.h": '#include "core/meadow.h"\n',
            "settings/version.h.in": "",
            "app/unit1.cpp": '#include "core/routes.h"\n#include "settings/version.h"\n'
                             '#include "app/unit1.h"\n#include <QWidget>\n#include "unit1.moc"\n',
            "app/unit1.h": "",
        }), [])

    def test_upward_and_sideways_includes_fail(self):
        faults = self.faults({
            "core/meadow.h": '#include "display/field.h"\n',
            "display/field.h": "",
            "display/cursor/flowercursor.h": '#include "display/field.h"\n',
        })
        self.assertEqual(len(faults), 2)
        self.assertIn("core/meadow.h:1", faults[0])
        self.assertIn("up or sideways to layer 'display'", faults[0])
        self.assertIn("display/cursor/flowercursor.h:1", faults[1])

    def test_bare_or_unknown_header_names_fail(self):
        faults = self.faults({
            "core/meadow.h": "",
            "core/run.cpp": '#include "meadow.h"\n#include "core/gone.h"\n',
        })
        self.assertEqual(len(faults), 2)
        self.assertTrue(all("path from the repository root" in fault for fault in faults))

    def test_unlisted_folder_fails(self):
        faults = self.faults({"sidecar/helper.cpp": ""})
        self.assertEqual(len(faults), 1)
        self.assertIn("folder 'sidecar'", faults[0])

    def test_folders_on_top_include_anything(self):
        self.assertEqual(self.faults({
            "app/unit1.h": "",
            "tests/app/fixture.h": '#include "app/unit1.h"\n',
            "tests/stress/test_a.cpp": '#include "tests/app/fixture.h"\n',
            "tools/fuzz/check.cpp": '#include "app/unit1.h"\n',
        }), [])

    def test_product_code_cannot_include_tests(self):
        faults = self.faults({"tests/doubles.h": "", "app/unit1.cpp": '#include "tests/doubles.h"\n'})
        self.assertEqual(len(faults), 1)
        self.assertIn("no layer below 'app'", faults[0])


if __name__ == "__main__":
    unittest.main()
