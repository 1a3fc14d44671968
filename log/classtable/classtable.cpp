// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/classtable/classtable.h"

#include "model/fieldcode/fieldcode.h"
#include "model/runstate.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>
#include <thread>

namespace {

namespace fs = std::filesystem;

constexpr int RatioDecimals = 4;
// A pasted token that may be a result code: at least this many symbols.
constexpr std::size_t CodeLikeSymbols = 10;
constexpr std::size_t CodeGroupLength = 5;
constexpr std::string_view LineEnd = "\r\n";

// The seed's standing, made on first sight with its field code and meadow worked out once;
// fieldOrder keeps seeds in that first-seen order, which SolveFields and ClassRows follow.
FieldStanding &FieldOf(ClassResults &results, uint32_t seed)
{
    auto found = results.fields.find(seed);
    if (found == results.fields.end()) {
        FieldStanding field;
        field.seed = seed;
        field.fieldCode = EncodeFieldCode(seed);
        field.meadow = MeadowOfSeed(seed);
        found = results.fields.emplace(seed, std::move(field)).first;
        results.fieldOrder.push_back(seed);
    }
    return found->second;
}

// Keeps every reading, whatever its status. Only Ok readings join the duplicate check, keyed on
// player, seed and flowers: a second run with all three the same is kept but marked duplicate,
// while the first stays counted.
void AddReading(ClassResults &results, std::string source, RunReading reading)
{
    ClassRun run;
    run.source = std::move(source);
    if (reading.status == RunStatus::Ok) {
        const auto key = std::make_tuple(reading.player, reading.seed, reading.flowers);
        run.duplicate = !results.counted.insert(key).second;
    }
    run.reading = std::move(reading);
    results.runs.push_back(std::move(run));
}

// The readers fetch meadows through this, and an unseen seed gets its standing made on the spot;
// the lambda holds results by reference, so it must not outlive them.
MeadowLookup LookupIn(ClassResults &results)
{
    return [&results](uint32_t seed) { return FieldOf(results, seed).meadow; };
}

void AddUnreadable(ClassResults &results, std::string source, std::string reason)
{
    RunReading reading;
    reading.fromFile = true;
    reading.reason = std::move(reason);
    AddReading(results, std::move(source), std::move(reading));
}

void AddRunFile(ClassResults &results, const fs::path &path)
{
    const std::string source = path.string();
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    // The checks run from cheapest to costliest: missing, not a regular file, too large, not
    // openable, not readable. A failed size query does not refuse the file, because the bounded
    // read below still holds it to the limit.
    if (error || !fs::exists(status))
        return AddUnreadable(results, source, "The file cannot be found.");
    if (!fs::is_regular_file(status))
        return AddUnreadable(results, source, "This is not a file.");
    const std::uintmax_t size = fs::file_size(path, error);
    if (!error && size > RunFileSizeLimit)
        return AddUnreadable(results, source, "The file is larger than a run file can be.");
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return AddUnreadable(results, source, "The file cannot be opened.");
    // Never more than the limit and one byte, whatever the file has grown to meanwhile.
    std::string bytes(RunFileSizeLimit + 1, '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Reaching the end early sets only eof and fail, not bad, so a short file is fine.
    if (file.bad())
        return AddUnreadable(results, source, "The file cannot be read.");
    // Cut back to the bytes read, at most the limit and one, so a file that grew past the limit
    // still arrives longer than it.
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    AddRunText(results, source, bytes);
}

bool IsCodeCharacter(char c)
{
    // Plain ASCII letters, digits and the hyphen; anything else ends a token.
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-';
}

// A token looks like a result code when it has enough symbols and a digit, or stands in
// groups of five joined by hyphens as codes are shown.
bool LooksLikeCode(std::string_view token)
{
    std::size_t symbols = 0;
    bool digit = false;
    bool grouped = token.find('-') != std::string_view::npos;
    std::size_t group = 0;
    // Runs one step past the end so the last group is closed like the others. Each group must hold
    // one to five symbols, and all but the last exactly five: "ABCDE-FGHIJ" has ten symbols in
    // groups of five and counts without a digit, while "AB-CDEFGHIJKL" breaks the grouping and,
    // having no digit, does not. Hyphens are not counted as symbols.
    for (std::size_t i = 0; i <= token.size(); ++i) {
        if (i == token.size() || token[i] == '-') {
            const bool last = i == token.size();
            if (group == 0 || group > CodeGroupLength || (!last && group != CodeGroupLength))
                grouped = false;
            group = 0;
            continue;
        }
        ++symbols;
        ++group;
        digit = digit || (token[i] >= '0' && token[i] <= '9');
    }
    return symbols >= CodeLikeSymbols && (digit || grouped);
}

std::string_view Trimmed(std::string_view text)
{
    // Only blanks, tabs and carriage returns are stripped, so a line from a CRLF text loses its
    // CR; an all-blank line becomes empty.
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

std::string CleanCell(std::string text)
{
    // The table is tab-separated with CRLF rows, so a tab or line break inside a cell would split
    // it; each becomes a blank.
    std::replace_if(text.begin(), text.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
    return text;
}

ClassRow ForagerRow(const FieldStanding &field, const Route &route, std::string status)
{
    ClassRow row;
    row.seed = field.seed;
    row.field = field.fieldCode;
    row.hasFigures = true;
    row.visits = route.flowers.size();
    row.reward = route.reward;
    row.cost = route.cost;
    // A best route counts only with positive cost and reward; otherwise the row has no best to
    // compare with.
    row.hasBest = field.best.route.cost > 0 && field.best.route.reward > 0;
    row.bestReward = field.best.route.reward;
    row.bestCost = field.best.route.cost;
    row.status = std::move(status);
    row.forager = true;
    return row;
}

} // namespace

void AddRunText(ClassResults &results, std::string source, std::string_view bytes)
{
    RunReading reading = ReadRunFile(bytes, LookupIn(results));
    AddReading(results, std::move(source), std::move(reading));
}

void AddRunPath(ClassResults &results, const fs::path &path, const std::atomic<bool> *cancel)
{
    std::error_code error;
    // Anything that is not a folder, including a path whose type cannot be read, goes to
    // AddRunFile, which gives the reason.
    if (!fs::is_directory(path, error))
        return AddRunFile(results, path);
    std::vector<fs::path> files;
    for (fs::directory_iterator entry(path, error), end; !error && entry != end; entry.increment(error)) {
        std::error_code typeError;
        // Subfolders are skipped, not descended into; an entry whose type cannot be read is kept
        // and left to AddRunFile to judge.
        if (!entry->is_directory(typeError))
            files.push_back(entry->path());
    }
    // A failed listing reports the whole folder once and adds none of its files.
    if (error)
        return AddUnreadable(results, path.string(), "The folder cannot be read.");
    // Sorted by path, so the runs come in the same order whatever order the folder lists them in.
    std::sort(files.begin(), files.end());
    for (const fs::path &file : files) {
        // Cancellation is checked before each file; the files added so far stay.
        if (cancel && cancel->load())
            return;
        AddRunFile(results, file);
    }
}

std::size_t AddResultCodes(ClassResults &results, std::string_view source, std::string_view text)
{
    std::size_t added = 0;
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = Trimmed(text.substr(0, end));
        // Lines split on the line feed alone. Numbers count blank lines too and start at 1, so
        // they match the pasted text.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++lineNumber;
        if (line.empty())
            continue;
        const std::string where = std::string(source) + ", line " + std::to_string(lineNumber);
        // The whole line first: a code typed with blanks between its groups.
        RunReading whole = ReadResultCode(line, LookupIn(results));
        if (whole.status == RunStatus::Ok) {
            AddReading(results, where, std::move(whole));
            ++added;
            continue;
        }
        // Then each run of code characters that looks like a code is tried, left to right. The
        // first that reads as Ok is added and ends the line; if none does, the first refused one
        // is added instead, so a line adds at most one reading.
        std::optional<RunReading> refused;
        bool found = false;
        for (std::size_t at = 0; at < line.size() && !found;) {
            if (!IsCodeCharacter(line[at])) {
                ++at;
                continue;
            }
            std::size_t stop = at;
            while (stop < line.size() && IsCodeCharacter(line[stop]))
                ++stop;
            const std::string_view token = line.substr(at, stop - at);
            at = stop;
            if (!LooksLikeCode(token))
                continue;
            RunReading reading = ReadResultCode(token, LookupIn(results));
            if (reading.status == RunStatus::Ok) {
                AddReading(results, where, std::move(reading));
                found = true;
            } else if (!refused) {
                refused = std::move(reading);
            }
        }
        if (!found && refused)
            AddReading(results, where, std::move(*refused));
        // The count is of lines that added a reading; a line with no code-like token adds nothing
        // and is not counted.
        if (found || refused)
            ++added;
    }
    return added;
}

void SolveFields(ClassResults &results, const SolveFieldsOptions &options)
{
    // Only fields not yet solved, in first-seen order; a field whose best search was cancelled
    // stays unsolved, so a later call tries it again.
    std::vector<FieldStanding *> open;
    for (const uint32_t seed : results.fieldOrder) {
        FieldStanding &field = results.fields.at(seed);
        if (!field.solved)
            open.push_back(&field);
    }
    std::atomic<std::size_t> next = 0;
    const auto work = [&]() {
        // Each thread takes the next index from the shared counter, so every field is solved by
        // exactly one thread and the threads write to different standings.
        for (std::size_t i = next++; i < open.size(); i = next++) {
            // Checked before each field; a field already begun relies on the solver's own cancel
            // in options.solve.
            if (options.solve.cancel && options.solve.cancel->load())
                return;
            FieldStanding &field = *open[i];
            field.nearest = RuleForager(field.meadow, Forager::Nearest, options.solve.visits);
            field.greedy = RuleForager(field.meadow, Forager::Greedy, options.solve.visits);
            field.richest = RuleForager(field.meadow, Forager::Richest, options.solve.visits);
            field.best = SolveBestRoute(field.meadow, options.solve);
            field.solved = !field.best.cancelled;
        }
    };
    unsigned threads = options.threads != 0 ? options.threads : std::max(1u, std::thread::hardware_concurrency());
    // Never more threads than open fields. With none open this is 0, no worker starts and work
    // returns at once; the calling thread is always one of the workers.
    threads = static_cast<unsigned>(std::min<std::size_t>(threads, open.size()));
    std::vector<std::thread> workers;
    for (unsigned t = 1; t < threads; ++t)
        workers.emplace_back(work);
    work();
    for (std::thread &worker : workers)
        worker.join();
}

std::vector<ClassRow> ClassRows(const ClassResults &results)
{
    std::vector<ClassRow> rows;
    for (std::size_t index = 0; index < results.runs.size(); ++index) {
        const ClassRun &run = results.runs[index];
        const RunReading &reading = run.reading;
        ClassRow row;
        row.run = index;
        row.seed = reading.seed;
        row.player = CleanCell(reading.player);
        row.field = reading.fieldCode;
        row.reason = CleanCell(reading.reason);
        if (reading.status == RunStatus::Refused) {
            // A refused run has no figures and shows its reason and where it came from as its
            // status.
            row.status = row.reason + " (" + CleanCell(run.source) + ")";
            rows.push_back(std::move(row));
            continue;
        }
        row.hasFigures = true;
        row.visits = reading.flowers.size();
        row.reward = reading.reward;
        row.cost = reading.cost;
        const FieldStanding &field = results.fields.at(reading.seed);
        // The first status that applies wins: mismatch, then duplicate, then a visit count other
        // than VisitsPerRun.
        if (reading.status == RunStatus::Mismatch)
            row.status = "mismatch";
        else if (run.duplicate)
            row.status = "duplicate";
        else if (row.visits != static_cast<std::size_t>(VisitsPerRun))
            row.status = "incomplete";
        else
            row.status = "ok";
        if (row.status == "ok" && field.solved && field.best.route.cost > 0 && field.best.route.reward > 0) {
            row.hasBest = true;
            row.bestReward = field.best.route.reward;
            row.bestCost = field.best.route.cost;
        }
        rows.push_back(std::move(row));
    }

    // Ranks among the counted runs of each field: one plus the number of runs with a
    // strictly higher ratio.
    for (ClassRow &row : rows) {
        // Only ok rows with a positive cost are ranked, and ties share a rank: ratios 3, 2 and 2
        // get ranks 1, 2 and 2. The forager rows are added afterwards and are never ranked.
        if (row.status != "ok" || row.cost <= 0)
            continue;
        int higher = 0;
        for (const ClassRow &other : rows) {
            if (other.status == "ok" && other.seed == row.seed && other.cost > 0
                && CompareRatios(other.reward, other.cost, row.reward, row.cost) > 0)
                ++higher;
        }
        row.rank = higher + 1;
    }

    for (const uint32_t seed : results.fieldOrder) {
        const FieldStanding &field = results.fields.at(seed);
        if (!field.solved)
            continue;
        // Each solved field then adds four reference rows: the three rule foragers and the best
        // route.
        rows.push_back(ForagerRow(field, field.nearest, "nearest"));
        rows.push_back(ForagerRow(field, field.greedy, "greedy"));
        rows.push_back(ForagerRow(field, field.richest, "richest"));
        std::string best = "best";
        if (!field.best.proven)
            best += " unproven, no route beats " + std::to_string(field.best.boundReward) + "/"
                + std::to_string(field.best.boundCost);
        rows.push_back(ForagerRow(field, field.best.route, best));
    }
    return rows;
}

std::string ExactDecimalText(int64_t numerator, int64_t denominator, int decimals, std::string_view separator)
{
    // Empty for a zero or negative denominator or a negative numerator.
    if (denominator <= 0 || numerator < 0)
        return {};
    __int128 scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    // Half up: floor((2 n scale + d) / 2d).
    const __int128 scaled = (2 * static_cast<__int128>(numerator) * scale + denominator) / (2 * static_cast<__int128>(denominator));
    const __int128 whole = scaled / scale;
    __int128 fraction = scaled % scale;
    std::string wholeText;
    // Builds the whole part digit by digit from the right; the loop runs at least once, so a zero
    // whole part still writes "0".
    for (__int128 w = whole; w > 0 || wholeText.empty(); w /= 10) {
        wholeText.insert(wholeText.begin(), static_cast<char>('0' + static_cast<int>(w % 10)));
        if (w == 0)
            break;
    }
    if (decimals == 0)
        return wholeText;
    // Pre-filled with zeros and written from the right, so leading zeros of the fraction stay: a
    // fraction of 42 with four decimals prints "0042".
    std::string fractionText(static_cast<std::size_t>(decimals), '0');
    for (int i = decimals - 1; i >= 0; --i, fraction /= 10)
        fractionText[static_cast<std::size_t>(i)] = static_cast<char>('0' + static_cast<int>(fraction % 10));
    return wholeText + std::string(separator) + fractionText;
}

std::string PercentOfBestText(int64_t reward, int64_t cost, int64_t bestReward, int64_t bestCost,
                              std::string_view separator)
{
    if (reward < 0 || cost <= 0 || bestReward <= 0 || bestCost <= 0)
        return {};
    // Tenths of a per cent: 1000 r C / (c R), rounded down. Rewards and costs of whole runs
    // keep the products far inside 128 bits.
    const __int128 tenths = (1000 * static_cast<__int128>(reward) * bestCost) / (static_cast<__int128>(cost) * bestReward);
    // Worked: 90/30 against a best of 120/30 gives 1000 x 90 x 30 / (30 x 120) = 750 tenths, shown
    // as 75 and 0 joined by the separator.
    return std::to_string(static_cast<int64_t>(tenths / 10)) + std::string(separator)
           + std::to_string(static_cast<int64_t>(tenths % 10));
}

std::string ClassTableText(const ClassResults &results, std::string_view decimalSeparator)
{
    std::string text = std::string(ClassTableHeader) + std::string(LineEnd);
    for (const ClassRow &row : ClassRows(results)) {
        std::vector<std::string> cells = {row.field, row.player};
        if (row.hasFigures) {
            cells.push_back(std::to_string(row.visits));
            cells.push_back(std::to_string(row.reward));
            cells.push_back(std::to_string(row.cost));
            cells.push_back(ExactDecimalText(row.reward, row.cost, RatioDecimals, decimalSeparator));
        } else {
            // Rows without figures get four empty cells, so every row keeps nine cells and the
            // columns line up.
            cells.insert(cells.end(), 4, std::string());
        }
        // % of the best: 100 (reward / cost) / (bestReward / bestCost).
        cells.push_back(row.hasBest ? PercentOfBestText(row.reward, row.cost, row.bestReward, row.bestCost, decimalSeparator)
                                    : std::string());
        cells.push_back(row.rank > 0 ? std::to_string(row.rank) : std::string());
        cells.push_back(row.status);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i > 0)
                text += '\t';
            text += cells[i];
        }
        text += LineEnd;
    }
    return text;
}
