// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// flitta-routes collate FILE...: the class table of run files, folders of run files, and
// result codes read from standard input ("-", one per line), as tab-separated text with
// CR LF line ends and the given decimal separator (the program passes this machine's).
// The arguments are those after "collate". Returns the program's exit status: 0, or 2 for
// a usage error. With --lang xx the headings and statuses are in that language (its
// catalogue flitta_xx.qm from $FLITTA_TRANSLATIONS or the translations folder beside the program)
// and the decimal separator is the language's; English by default.
int RunCollate(const std::vector<std::string> &arguments, const std::string &decimalSeparator, std::istream &in,
               std::ostream &out, std::ostream &err);

constexpr const char *CollateUsage
    = "Usage: flitta-routes collate [--time-limit SECONDS] [--threads N] [--lang xx] FILE|FOLDER|- ...\n";
