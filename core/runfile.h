// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/meadow.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Run files: one run as UTF-8 tab-separated text with CR LF line ends, readable by any
// spreadsheet. The line "Flitta run", then labelled lines (label, tab, value): Field,
// Player, Saved, Version, Result code; an empty line; then the log's lines exactly as the
// clipboard gives them.
//
// The flowers visited are read from the Result code line alone (a visit line names only
// the species). The run is then recomputed on the meadow of its field code with the
// game's rules, and every figure the file states (each visit line, the totals) is held
// against the recomputed lines: a difference makes the run a mismatch.

constexpr std::string_view RunFileFirstLine = "Flitta run";
constexpr std::string_view RunFieldLabel = "Field";
constexpr std::string_view RunPlayerLabel = "Player";
constexpr std::string_view RunSavedLabel = "Saved";
constexpr std::string_view RunVersionLabel = "Version";
constexpr std::string_view RunResultCodeLabel = "Result code";
constexpr std::string_view RunFileLineEnd = "\r\n";
// Files larger than this are refused unread: a run file holds about 1 kB.
constexpr std::size_t RunFileSizeLimit = 1024 * 1024;

struct RunFileHeader
{
    uint32_t seed = 0; // the field code's seed
    Experiment rules; // and its rules
    std::string player; // a tab, CR or LF in it is saved as a blank
    std::string saved; // ISO 8601 date and time
    std::string version; // the program's version
    std::vector<int32_t> flowers; // the run's presses so far, table numbers 1 to 100
};

// The run file's text. logText is the log exactly as the clipboard gives it (every line
// ending with CR LF). A run without visits gets an empty Result code.
std::string ComposeRunFile(const RunFileHeader &header, std::string_view logText);
// A ratio as the log writes it under a full stop as decimal separator (FormatRatio's
// rule), with a short cut for the ratios of play.
std::string PointRatioText(float value);
// The player's name as a run file keeps it: tabs and line ends become blanks.
std::string StoredPlayerName(std::string_view name);

enum class RunStatus
{
    Refused, // not read: reason says why
    Mismatch, // read and recomputed, but a stated figure differs from the route's
    Ok, // read and recomputed; every stated figure agrees
};

struct RunReading
{
    RunStatus status = RunStatus::Refused;
    std::string reason; // why refused, or the first figure that differs; one line, no tabs
    bool fromFile = false; // false for a run read from a bare result code
    std::string fieldCode; // as EncodeFieldCode writes it, once the seed is known
    uint32_t seed = 0;
    Experiment rules;
    std::string player;
    std::string saved;
    std::string version;
    std::vector<int32_t> flowers;
    // The recomputed totals (not the stated ones), once the run is not refused.
    int64_t reward = 0;
    int64_t cost = 0;

    FieldId field() const { return {seed, rules}; }
};

// Where a reader takes the meadow of a field from; callers that read many runs keep
// meadows per field. Called from the reading thread.
using MeadowLookup = std::function<Meadow(const FieldId &field)>;

// Reads a run file's bytes and recomputes the run on its field's meadow. Never throws
// for any input (the lookup aside).
RunReading ReadRunFile(std::string_view bytes, const MeadowLookup &meadowOf = MeadowOf);
// A run from a bare result code, recomputed; never throws (the lookup aside).
RunReading ReadResultCode(std::string_view code, const MeadowLookup &meadowOf = MeadowOf);
