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

    def test_downward_and_own_layer_includes_pass(self):
        self.assertEqual(self.faults({
            "core/meadow.h": "",
            "core/routes.h": '#include "core/meadow.h"\n',
            "desktop/version.h.in": "",
            "ui/field.h": "",
            "ui/unit1.cpp": '#include "core/routes.h"\n#include "desktop/version.h"\n'
                             '#include "ui/unit1.h"\n#include <QWidget>\n#include "unit1.moc"\n',
            "ui/unit1.h": '#include "ui/report/window.h"\n',
            "ui/report/window.h": '#include "ui/field.h"\n',
            "app/main.cpp": '#include "ui/unit1.h"\n',
        }), [])

    def test_upward_includes_fail(self):
        faults = self.faults({
            "core/meadow.h": '#include "ui/field.h"\n',
            "desktop/sound.h": '#include "core/meadow.h"\n',
            "desktop/settings.h": '#include "ui/report/window.h"\n',
            "ui/field.h": "",
            "ui/report/window.h": '#include "app/startup.h"\n',
            "app/startup.h": "",
        })
        self.assertEqual(len(faults), 3)
        self.assertIn("core/meadow.h:1", faults[0])
        self.assertIn("from layer 'core' up to layer 'ui'", faults[0])
        self.assertIn("desktop/settings.h:1", faults[1])
        self.assertIn("from layer 'desktop' up to layer 'ui'", faults[1])
        self.assertIn("ui/report/window.h:1", faults[2])
        self.assertIn("from layer 'ui' up to layer 'app'", faults[2])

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
            "ui/unit1.h": "",
            "tests/ui/mainwindow/fixture.h": '#include "ui/unit1.h"\n',
            "tests/stress/test_a.cpp": '#include "tests/ui/mainwindow/fixture.h"\n',
            "tools/fuzz/check.cpp": '#include "ui/unit1.h"\n',
        }), [])

    def test_product_code_cannot_include_tests(self):
        faults = self.faults({"tests/doubles.h": "", "ui/unit1.cpp": '#include "tests/doubles.h"\n'})
        self.assertEqual(len(faults), 1)
        self.assertIn("no layer below 'ui'", faults[0])


if __name__ == "__main__":
    unittest.main()
