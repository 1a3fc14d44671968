// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

// What must hold for any input to the run readers: no crash; a run is either refused
// with a one-line reason or recomputed, and a recomputed run's totals are the ones the
// game's own tables and routines give for its flowers on its meadow.

// Reads the bytes as a run file; returns the broken rule, or nothing.
std::optional<std::string> checkRunFile(std::string_view bytes);
// Reads the text as a result code; returns the broken rule, or nothing.
std::optional<std::string> checkResultCode(std::string_view text);
