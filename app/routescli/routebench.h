// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/routes.h"

// Solves the meadows of a fixed list of codes and prints one line per meadow and the
// distribution of the proof times, against a yardstick measured in the same run.
int RunRouteBench(int meadows, const SolveOptions &options);
