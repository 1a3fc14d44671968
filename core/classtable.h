// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/language.h"
#include "core/routes.h"
#include "core/runfile.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

// A class's results: runs from run files and result codes, each recomputed on its field's
// meadow, grouped by field and held against the rule foragers and the best route of that
// field. One ClassResults is used by one thread at a time (a window may fill it on a worker
// and hand it over); the fields are solved one by one (SolveField), by whoever holds them.
//
// Counting: a run counts when it was read, its stated figures agree with its route, it
// has all its meadow's visits (15 under the standard rules) and no earlier run has the same player, field and route. Counted runs
// are ranked within their field by ratio, compared exactly as fractions; equal ratios
// share a rank and the next rank skips (1, 2, 2, 4).

struct ClassRun
{
    std::string source; // the file's path, or the pasted text's name and line
    RunReading reading;
    bool duplicate = false; // same player, field and route as an earlier counted run
};

struct FieldStanding
{
    uint32_t seed = 0;
    Experiment rules;
    std::string fieldCode;
    Meadow meadow;
    bool solved = false; // the foragers and the best route below are filled in
    Route nearest;
    Route greedy;
    Route richest;
    BestRoute best;

    FieldId field() const { return {seed, rules}; }
};

struct ClassResults
{
    std::vector<ClassRun> runs; // in the order they were added
    std::map<FieldId, FieldStanding> fields; // by seed and rules
    std::vector<FieldId> fieldOrder; // in the order their first run came
    std::set<std::tuple<std::string, FieldId, std::vector<int32_t>>> counted; // player, field, route
};

// A run file's bytes, named by source (its path, for instance).
void AddRunText(ClassResults &results, std::string source, std::string_view bytes);
// Something that could not be read as a run file at all (a missing file, a folder that
// cannot be listed), named by source, with the reason.
void AddUnreadable(ClassResults &results, std::string source, std::string reason);
// Pasted text with result codes, one per line. Blank lines and lines without anything
// that looks like a code are skipped; a code may stand amid other text on its line, and
// the text before it, trimmed of blanks, tabs and a trailing colon, is the player's name
// ("Ann: 20000-..." is Ann's). A line whose code cannot be read becomes a refused run.
// Returns the number of runs added.
std::size_t AddResultCodes(ClassResults &results, std::string_view source, std::string_view text);

// The field a field code names, if any run came from it.
const FieldStanding *FindField(const ClassResults &results, std::string_view fieldCode);

// The fields not solved yet, in the order their first run came.
std::vector<FieldStanding *> OpenFields(ClassResults &results);
// Fills in a field's three rule foragers and best route; options.cancel stops it early,
// leaving the field unsolved.
void SolveField(FieldStanding &field, const SolveOptions &options);

// What a row of the class table stands for: a run and how it counts, or a forager.
enum class RowStatus
{
    Ok, // counted: read, agrees, 15 visits, not a duplicate
    Incomplete, // fewer than 15 visits
    Mismatch, // a stated figure differs from the route's
    Duplicate, // same player, field and route as an earlier counted run
    Refused, // not read: reason says why
    Nearest, // the rule foragers and the best route of a field
    Greedy,
    Richest,
    Best,
};

// One row of the class table.
struct ClassRow
{
    RowStatus status = RowStatus::Refused;
    std::size_t run = 0; // a run's row: its index in ClassResults::runs
    uint32_t seed = 0; // the field's seed and rules, when field is not empty
    Experiment rules;
    std::string field; // the field code; empty when the run could not be read that far
    std::string player;
    bool hasFigures = false; // visits, reward and cost are the recomputed ones
    std::size_t visits = 0;
    int64_t reward = 0;
    int64_t cost = 0;
    bool hasBest = false; // bestReward / bestCost is the field's best route
    int64_t bestReward = 0;
    int64_t bestCost = 0;
    int rank = 0; // 1 for the best counted run of the field; 0 when not counted
    std::string reason; // for a mismatch or a refused run: why
    std::string source; // a refused run's source
    bool proven = true; // a Best row: the route is proven best
    int64_t boundReward = 0; // a Best row that is not proven: no route beats this ratio
    int64_t boundCost = 1;
    int64_t boundNetGain = 0; // a Best row of a net-gain field that is not proven: no route exceeds this

    bool forager() const { return status >= RowStatus::Nearest; }
};

// The status column: "ok", "incomplete", "mismatch", "duplicate", a refused run's reason
// with its source in brackets, "nearest", "greedy", "richest", "best" (with "unproven, no
// route beats r/c" when the proof stopped).
std::string StatusText(const ClassRow &row);
// The bare word of a status: "ok", ..., "refused", "nearest", ..., "best".
std::string_view StatusWord(RowStatus status);

// One row per run in the order added, then per field (in order of first appearance) one
// row each for the foragers nearest, greedy, richest and best, once the field is solved.
std::vector<ClassRow> ClassRows(const ClassResults &results);

// The table as tab-separated text with CR LF line ends: the header line, then the rows.
// Ratios with four decimals, % of the best with one, both with the given separator.
std::string ClassTableText(const ClassResults &results, std::string_view decimalSeparator);
constexpr std::string_view ClassTableHeader
    = QT_TRANSLATE_NOOP("ClassResults", "field\tplayer\tvisits\treward\tcost\tratio\tbest\trank\tstatus");
// When a field is under an experiment, every row goes on with its net gain and its field's
// settings (ExperimentSettings, in order); "best" is empty on a net-gain field, whose rank
// goes by net gain.
constexpr std::string_view ClassTableExperimentHeader
    = QT_TRANSLATE_NOOP("ClassResults", "net gain\tcurrency\thandling cost\tflight cost\trewards\tspecies counts\tlayout\tvisits per run");

// reward / cost with the given number of decimals, rounded half up on the exact fraction.
std::string ExactDecimalText(int64_t numerator, int64_t denominator, int decimals, std::string_view separator);

// What a run or route counts by on a field: its net gain (reward - cost) where runs are
// judged by net gain, else its ratio (reward / cost in double precision; 0 without a cost).
double RunValue(Currency currency, int64_t reward, int64_t cost);
// Such a value as the charts write it: a net gain as a whole number, a ratio with four
// decimals; rounded half away from zero, without group separators.
std::string RunValueText(Currency currency, double value, std::string_view separator);
// The middle of the values (the mean of the two middle ones for an even count); 0 for none.
double MedianOf(std::vector<double> values);

// An upper bound p / q at three decimals, rounded up so the text still bounds every route;
// empty for q not above zero.
std::string BoundText(int64_t p, int64_t q, std::string_view separator);
// The line under the run report's table: "working..." while the best route is being solved
// (best null), "Best route proven", or the bound no route goes beyond ("Best found; no route
// beats 3,142"; on a net-gain meadow "Best found; no route's net gain exceeds 57").
std::string ProofLine(const BestRoute *best, Currency currency, std::string_view separator);
constexpr std::string_view WorkingText = QT_TRANSLATE_NOOP("Report", "working...");

// "% of the best" wherever it is shown (class table, Class Results window, run report):
// 100 (reward / cost) / (bestReward / bestCost) with one decimal, rounded down on the exact
// fraction, so that 100.0 means as good as the best. Empty when a cost or the best reward
// is not above zero.
std::string PercentOfBestText(int64_t reward, int64_t cost, int64_t bestReward, int64_t bestCost,
                              std::string_view separator);
