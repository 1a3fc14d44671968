// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/classtable.h"

#include <atomic>
#include <filesystem>

// A class's results from the desktop: run files read from disk, fields solved on worker
// threads.

// A run file, or every file directly inside a folder (in name order). Whatever cannot be
// read (missing, not a regular file, larger than RunFileSizeLimit, gone while read)
// becomes a refused run with the reason. Setting cancel stops it between two files.
void AddRunPath(ClassResults &results, const std::filesystem::path &path, const std::atomic<bool> *cancel = nullptr);

struct SolveFieldsOptions
{
    SolveOptions solve; // per field: visits (15 in play) and time limit
    unsigned threads = 0; // 0: as many as the machine has cores
};
// Solves every field not solved yet, each once, fields side by side on worker threads.
// solve.cancel stops it early.
void SolveFields(ClassResults &results, const SolveFieldsOptions &options);
