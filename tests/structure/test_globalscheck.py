# SPDX-License-Identifier: GPL-3.0-or-later
"""The globals check on an object file compiled here: what it reports and what it lets pass.

Usage: python3 test_globalscheck.py, with CXX naming the C++ compiler (c++ without it).
"""

import contextlib
import io
import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools"))
import globalscheck  # noqa: E402

# Line by line: what the check must report (by the line that defines it) and what not.
FIXTURE = """\
#include <string>
int Counter = 0;
extern const int Limit;
constexpr int Limit = 3;
const std::string Name = "bee";
constexpr char File[] = "Flitta.bmp";
int &Tally() { static int tally; return tally; }
std::size_t NameLength() { static const std::string name = "bee"; return name.size(); }
int Use(int (*f)()) { try { return f() + Limit + File[0]; } catch (...) { return Counter; } }
"""

REPORTED = {
    "Counter": 2,         # a variable
    "Name": 5,            # a constant built at start-up
    "Tally()::tally": 7,  # a function's static variable
    "NameLength()::name": 8,  # a constant built on first use, its guard variable with it
}


class GlobalsCheckTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        source = os.path.join(cls.folder.name, "fixture.cpp")
        cls.binary = os.path.join(cls.folder.name, "fixture.o")
        with open(source, "w", encoding="utf-8") as file:
            file.write(FIXTURE)
        # Position-independent, as the program is built, so the exception handling brings
        # the compiler's own DW.ref pointer along.
        subprocess.run([os.environ.get("CXX", "c++"), "-std=c++20", "-g", "-fPIC", "-c", source,
                        "-o", cls.binary], check=True)
        cls.findings = globalscheck.check(cls.binary)

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def finding(self, name):
        return [line for line in self.findings if f": {name} (" in line]

    def test_variables_and_constants_built_at_run_time_are_reported_with_their_line(self):
        for name, line in REPORTED.items():
            with self.subTest(name=name):
                found = self.finding(name)
                self.assertEqual(len(found), 1, self.findings)
                self.assertRegex(found[0], rf"fixture\.cpp:{line}$")

    def test_nothing_else_is_reported(self):
        # Limit and File are laid out by the compiler; the guard variable goes with its
        # object; DW.ref.__gxx_personality_v0 is on the allow-list.
        self.assertEqual(len(self.findings), len(REPORTED), self.findings)
        self.assertIn("DW.ref.__gxx_personality_v0",
                      subprocess.run(["objdump", "-t", self.binary], capture_output=True, text=True).stdout)

    def test_exit_status(self):
        with contextlib.redirect_stdout(io.StringIO()), contextlib.redirect_stderr(io.StringIO()):
            self.assertEqual(globalscheck.main([self.binary]), 1)
            self.assertEqual(globalscheck.main([]), 2)


if __name__ == "__main__":
    unittest.main()
