// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// flitta-routes describe CODE: what a field code names, one "Label: value" line each: the
// code as written, the seed, the experiment (or "standard rules") and the seven settings.
// The arguments are those after "describe". Returns the exit status: 0, or 2 for a refused
// code or a usage error, with the reason on err.
int RunDescribe(const std::vector<std::string> &arguments, std::ostream &out, std::ostream &err);

constexpr const char *DescribeUsage = "Usage: flitta-routes describe CODE\n";
