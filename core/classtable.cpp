// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/classtable.h"

#include "core/fieldcode.h"
#include "core/run.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <iterator>
#include <optional>

namespace {

// The ratio column shows four decimals. For example, reward 2 over cost 3 shows as 0.6667.
constexpr int RatioDecimals = 4;
// A pasted token that may be a result code: at least this many symbols.
constexpr std::size_t CodeLikeSymbols = 10;
// Codes are shown in groups of five symbols joined by hyphens. LooksLikeCode uses this length to
// recognise a pasted code.
constexpr std::size_t CodeGroupLength = 5;
// Every row of the class table, the header included, ends with CR LF.
constexpr std::string_view LineEnd = "\r\n";

// This looks up the field, or creates it. A new field gets its field code and meadow built once
// and is appended to fieldOrder, so tables list fields in the order they were first named.
FieldStanding &FieldOf(ClassResults &results, const FieldId &fieldId)
{
    auto found = results.fields.find(fieldId);
    if (found == results.fields.end()) {
        FieldStanding field;
        field.seed = fieldId.seed;
        field.rules = fieldId.rules;
        field.fieldCode = EncodeFieldCode(fieldId);
        field.meadow = MeadowOf(fieldId);
        found = results.fields.emplace(fieldId, std::move(field)).first;
        results.fieldOrder.push_back(fieldId);
    }
    return found->second;
}

// Only Ok readings take a key in the counted set. The key is player, field and visited flowers, so
// the same run pasted twice from the same player leaves the first counted and marks the second as
// duplicate.
void AddReading(ClassResults &results, std::string source, RunReading reading)
{
    ClassRun run;
    run.source = std::move(source);
    if (reading.status == RunStatus::Ok) {
        const auto key = std::make_tuple(reading.player, reading.field(), reading.flowers);
        run.duplicate = !results.counted.insert(key).second;
    }
    run.reading = std::move(reading);
    results.runs.push_back(std::move(run));
}

// The lambda holds results by reference, so it must not outlive them. Every field the reader looks
// up is entered into results through FieldOf.
MeadowLookup LookupIn(ClassResults &results)
{
    return [&results](const FieldId &fieldId) { return FieldOf(results, fieldId).meadow; };
}

// Only ASCII digits, letters and the hyphen belong to a code token. Any other character ends the
// token.
bool IsCodeCharacter(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-';
}

// A token looks like a result code when it has enough symbols and a digit, or stands in
// groups of five joined by hyphens as codes are shown.
bool LooksLikeCode(std::string_view token)
{
    // For example, "20000-ABCDE-12345" is grouped: it has three groups of five and 15 symbols, so
    // it qualifies. "ABCDEFGHIJ" has 10 symbols but no digit and no hyphen, so it does not.
    std::size_t symbols = 0;
    bool digit = false;
    bool grouped = token.find('-') != std::string_view::npos;
    std::size_t group = 0;
    // The loop runs one step past the end, so the last group is closed and checked like the
    // others.
    for (std::size_t i = 0; i <= token.size(); ++i) {
        if (i == token.size() || token[i] == '-') {
            const bool last = i == token.size();
            // A group fails if it is empty (two hyphens in a row, or a leading or trailing hyphen)
            // or longer than five. A group that is not last fails unless it is exactly five long.
            // The last group may be one to five symbols.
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
    // This trims spaces, tabs and CRs. Text made only of these gives an empty view.
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// The player's name written before a pasted code: "Ann: 20000-..." gives "Ann".
std::string NameBefore(std::string_view text)
{
    // One colon is removed after trimming, and the text is trimmed again. So "Ann : " gives "Ann",
    // and text without a colon is kept whole.
    text = Trimmed(text);
    if (!text.empty() && text.back() == ':')
        text = Trimmed(text.substr(0, text.size() - 1));
    return std::string(text);
}

// Tabs and line breaks inside a cell become spaces, so a player name, reason or source cannot
// break the tab-separated rows.
std::string CleanCell(std::string text)
{
    std::replace_if(text.begin(), text.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
    return text;
}

// A forager row has no player and no rank. It always carries figures, because the route exists
// once the field is solved.
ClassRow ForagerRow(const FieldStanding &field, const Route &route, RowStatus status)
{
    ClassRow row;
    row.seed = field.seed;
    row.rules = field.rules;
    row.field = field.fieldCode;
    row.hasFigures = true;
    row.visits = route.flowers.size();
    row.reward = route.reward;
    row.cost = route.cost;
    // A percentage of the best is only shown on ratio meadows where the best route has a positive
    // cost and reward. This mirrors the test for player rows in ClassRows.
    row.hasBest = field.best.route.cost > 0 && field.best.route.reward > 0 && field.rules.currency == Currency::Ratio;
    row.bestReward = field.best.route.reward;
    row.bestCost = field.best.route.cost;
    row.status = status;
    return row;
}

} // namespace

void AddRunText(ClassResults &results, std::string source, std::string_view bytes)
{
    // The lookup may enter new fields into results while the file is being read, before the
    // reading itself is added.
    RunReading reading = ReadRunFile(bytes, LookupIn(results));
    AddReading(results, std::move(source), std::move(reading));
}

// An unreadable file keeps a place in the run list, carrying its reason and its source, so that it
// appears in the table.
void AddUnreadable(ClassResults &results, std::string source, std::string reason)
{
    RunReading reading;
    reading.fromFile = true;
    reading.reason = std::move(reason);
    AddReading(results, std::move(source), std::move(reading));
}

// Lines are split on '\n', and trimming removes a trailing CR. The count is of lines that produced
// a row, so at most one per line.
std::size_t AddResultCodes(ClassResults &results, std::string_view source, std::string_view text)
{
    std::size_t added = 0;
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = Trimmed(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++lineNumber;
        if (line.empty())
            continue;
        // The line number counts every line, blank ones included, so it matches what the teacher
        // sees in the pasted text.
        const std::string where = WithArgs(Translate("ClassResults", "%1, line %2"), {source, std::to_string(lineNumber)});
        // The whole line first: a code typed with blanks between its groups.
        RunReading whole = ReadResultCode(line, LookupIn(results));
        if (whole.status == RunStatus::Ok) {
            AddReading(results, where, std::move(whole));
            ++added;
            continue;
        }
        std::optional<RunReading> refused;
        bool found = false;
        // The line is scanned for maximal runs of code characters. The scan stops at the first
        // token that reads as a valid code.
        for (std::size_t at = 0; at < line.size() && !found;) {
            if (!IsCodeCharacter(line[at])) {
                ++at;
                continue;
            }
            std::size_t stop = at;
            while (stop < line.size() && IsCodeCharacter(line[stop]))
                ++stop;
            const std::string_view token = line.substr(at, stop - at);
            const std::size_t start = at;
            at = stop;
            // Short words and names are skipped without being read, so they do not produce
            // refusals.
            if (!LooksLikeCode(token))
                continue;
            RunReading reading = ReadResultCode(token, LookupIn(results));
            // The name comes from the text before the token. For example, "Ann: 20000-..." records
            // player Ann, even on a refused reading.
            reading.player = NameBefore(line.substr(0, start));
            if (reading.status == RunStatus::Ok) {
                AddReading(results, where, std::move(reading));
                found = true;
            } else if (!refused) {
                refused = std::move(reading);
            }
        }
        if (!found && refused)
            AddReading(results, where, std::move(*refused));
        // A line with a code-like token that was refused still counts, because it adds a refused
        // row.
        if (found || refused)
            ++added;
    }
    return added;
}

// The pointers point into results.fields and come in fieldOrder order. Solved fields are left out.
std::vector<FieldStanding *> OpenFields(ClassResults &results)
{
    std::vector<FieldStanding *> open;
    for (const FieldId &fieldId : results.fieldOrder) {
        FieldStanding &field = results.fields.at(fieldId);
        if (!field.solved)
            open.push_back(&field);
    }
    return open;
}

// This is a linear search by field code. It returns null when no field has that code.
const FieldStanding *FindField(const ClassResults &results, std::string_view fieldCode)
{
    for (const auto &[fieldId, field] : results.fields) {
        if (field.fieldCode == fieldCode)
            return &field;
    }
    return nullptr;
}

// A visits option of 0 or less means the meadow's own visits per run. The three foragers are
// always recomputed. The field counts as solved only when the best-route search was not cancelled.
void SolveField(FieldStanding &field, const SolveOptions &options)
{
    const int visits = options.visits > 0 ? options.visits : field.meadow.visitsPerRun();
    field.nearest = RuleForager(field.meadow, Forager::Nearest, visits);
    field.greedy = RuleForager(field.meadow, Forager::Greedy, visits);
    field.richest = RuleForager(field.meadow, Forager::Richest, visits);
    field.best = SolveBestRoute(field.meadow, options);
    field.solved = !field.best.cancelled;
}

// QT_TRANSLATE_NOOP only marks the text for extraction and yields it unchanged. StatusText
// translates it with the same context.
std::string_view StatusWord(RowStatus status)
{
    switch (status) {
    case RowStatus::Ok:
        return QT_TRANSLATE_NOOP("ClassResults", "ok");
    case RowStatus::Incomplete:
        return QT_TRANSLATE_NOOP("ClassResults", "incomplete");
    case RowStatus::Mismatch:
        return QT_TRANSLATE_NOOP("ClassResults", "mismatch");
    case RowStatus::Duplicate:
        return QT_TRANSLATE_NOOP("ClassResults", "duplicate");
    case RowStatus::Refused:
        return QT_TRANSLATE_NOOP("ClassResults", "refused");
    case RowStatus::Nearest:
        return QT_TRANSLATE_NOOP("ClassResults", "nearest");
    case RowStatus::Greedy:
        return QT_TRANSLATE_NOOP("ClassResults", "greedy");
    case RowStatus::Richest:
        return QT_TRANSLATE_NOOP("ClassResults", "richest");
    case RowStatus::Best:
        return QT_TRANSLATE_NOOP("ClassResults", "best");
    }
    // This is reached only for a value outside the enumeration, and gives an empty status cell.
    return "";
}

// Refused rows show their reason with the source. An unproven best route shows the bound it
// reached. Every other status is its translated word.
std::string StatusText(const ClassRow &row)
{
    if (row.status == RowStatus::Refused)
        return WithArgs(Translate("ClassResults", "%1 (%2)", "a refused run's reason and where it came from"),
                        {row.reason, row.source});
    if (row.status == RowStatus::Best && !row.proven)
        return row.rules.currency == Currency::NetGain
                   ? WithArgs(Translate("ClassResults", "best unproven, no route's net gain exceeds %1"),
                              {std::to_string(row.boundNetGain)})
                   : WithArgs(Translate("ClassResults", "best unproven, no route beats %1/%2"),
                              {std::to_string(row.boundReward), std::to_string(row.boundCost)});
    // data() points at a string literal from StatusWord, so the text passed to Translate is
    // null-terminated.
    return Translate("ClassResults", StatusWord(row.status).data());
}

// Rows come first for each run in the order the runs were added, with row.run set to the run's
// index. Four forager rows follow for each solved field, in fieldOrder.
std::vector<ClassRow> ClassRows(const ClassResults &results)
{
    std::vector<ClassRow> rows;
    for (std::size_t index = 0; index < results.runs.size(); ++index) {
        const ClassRun &run = results.runs[index];
        const RunReading &reading = run.reading;
        ClassRow row;
        row.run = index;
        row.seed = reading.seed;
        row.rules = reading.rules;
        row.player = CleanCell(reading.player);
        row.field = reading.fieldCode;
        row.reason = CleanCell(reading.reason);
        // Refused rows stop here, with no figures, rank or best. They carry the source so
        // StatusText can say where they came from.
        if (reading.status == RunStatus::Refused) {
            row.status = RowStatus::Refused;
            row.source = CleanCell(run.source);
            rows.push_back(std::move(row));
            continue;
        }
        row.hasFigures = true;
        row.visits = reading.flowers.size();
        row.reward = reading.reward;
        row.cost = reading.cost;
        // at() throws if the reading's field was never entered into results.
        const FieldStanding &field = results.fields.at(reading.field());
        // The checks are in order of precedence: a mismatch beats duplicate, and duplicate beats
        // incomplete. A run is Ok only when none applies and it visited exactly the meadow's
        // number of flowers.
        if (reading.status == RunStatus::Mismatch)
            row.status = RowStatus::Mismatch;
        else if (run.duplicate)
            row.status = RowStatus::Duplicate;
        else if (row.visits != static_cast<std::size_t>(field.meadow.visitsPerRun()))
            row.status = RowStatus::Incomplete;
        else
            row.status = RowStatus::Ok;
        // A best percentage needs a solved field with a positive best ratio on a ratio meadow.
        // Unsolved fields leave the cell empty.
        if (row.status == RowStatus::Ok && field.solved && field.best.route.cost > 0 && field.best.route.reward > 0
            && field.rules.currency == Currency::Ratio) {
            row.hasBest = true;
            row.bestReward = field.best.route.reward;
            row.bestCost = field.best.route.cost;
        }
        rows.push_back(std::move(row));
    }

    // Ranks among the counted runs of each field: one plus the number of runs with a
    // strictly higher ratio (net gain, on a net-gain meadow).
    for (ClassRow &row : rows) {
        // Only Ok rows with a positive cost get a rank, so forager rows added later never have
        // one. For example, ratios 3, 2 and 2 rank 1, 2 and 2: tied runs share a rank, and the
        // next rank skips.
        if (row.status != RowStatus::Ok || row.cost <= 0)
            continue;
        int higher = 0;
        for (const ClassRow &other : rows) {
            if (other.status != RowStatus::Ok || other.seed != row.seed || other.rules != row.rules || other.cost <= 0)
                continue;
            // On a net-gain meadow the rank follows reward minus cost. Otherwise it follows the
            // ratio, compared through CompareRatios rather than by division.
            const bool better = row.rules.currency == Currency::NetGain
                                    ? other.reward - other.cost > row.reward - row.cost
                                    : CompareRatios(other.reward, other.cost, row.reward, row.cost) > 0;
            if (better)
                ++higher;
        }
        // Ranking compares every pair of rows, so its time grows with the square of the number of
        // rows.
        row.rank = higher + 1;
    }

    for (const FieldId &fieldId : results.fieldOrder) {
        const FieldStanding &field = results.fields.at(fieldId);
        // An unsolved field adds no forager rows. OpenFields lists exactly these fields.
        if (!field.solved)
            continue;
        rows.push_back(ForagerRow(field, field.nearest, RowStatus::Nearest));
        rows.push_back(ForagerRow(field, field.greedy, RowStatus::Greedy));
        rows.push_back(ForagerRow(field, field.richest, RowStatus::Richest));
        ClassRow best = ForagerRow(field, field.best.route, RowStatus::Best);
        best.proven = field.best.proven;
        best.boundReward = field.best.boundReward;
        best.boundCost = field.best.boundCost;
        best.boundNetGain = field.best.boundNetGain;
        rows.push_back(std::move(best));
    }
    return rows;
}

// This rounds half up. For example, 2/3 with 4 decimals gives scale 10000 and scaled = 40003 / 6 =
// 6667, so the text is "0.6667". A negative numerator or a non-positive denominator gives an empty
// text.
std::string ExactDecimalText(int64_t numerator, int64_t denominator, int decimals, std::string_view separator)
{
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
    // Digits are prepended from the lowest place. The check on the empty text makes a whole part
    // of 0 produce "0".
    for (__int128 w = whole; w > 0 || wholeText.empty(); w /= 10) {
        wholeText.insert(wholeText.begin(), static_cast<char>('0' + static_cast<int>(w % 10)));
        if (w == 0)
            break;
    }
    if (decimals == 0)
        return wholeText;
    // The fraction is padded with leading zeros. For example, a fraction of 5 with 4 decimals
    // becomes "0005".
    std::string fractionText(static_cast<std::size_t>(decimals), '0');
    for (int i = decimals - 1; i >= 0; --i, fraction /= 10)
        fractionText[static_cast<std::size_t>(i)] = static_cast<char>('0' + static_cast<int>(fraction % 10));
    return wholeText + std::string(separator) + fractionText;
}

double RunValue(Currency currency, int64_t reward, int64_t cost)
{
    if (currency == Currency::NetGain)
        return static_cast<double>(reward - cost);
    // A ratio with no cost counts as 0, not as a division by zero.
    return cost > 0 ? static_cast<double>(reward) / static_cast<double>(cost) : 0.0;
}

std::string RunValueText(Currency currency, double value, std::string_view separator)
{
    // Net gains are shown as whole numbers and ratios with four decimals, as in the class table.
    const int decimals = currency == Currency::NetGain ? 0 : 4;
    std::array<char, 400> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                            std::chars_format::fixed, decimals);
    if (error != std::errc())
        return {};
    std::string text(buffer.data(), end);
    // to_chars rounds an exact tie to even; the charts round it away from zero. A tie needs
    // a value that is a multiple of 2^-(decimals + 1), which scales to a power of ten exactly.
    const double halves = std::ldexp(value, decimals + 1);
    const double scaled = value * std::pow(10.0, decimals);
    // The 2^52 limit keeps llround in range, and above it a double has no half fraction anyway.
    // For example, 2.5 with 0 decimals gives halves 5 and scaled 2.5, so it is a tie: llround
    // gives "3" where to_chars gave "2", and -2.5 gives "-3".
    if (std::abs(scaled) < 0x1p52 && halves == std::trunc(halves) && std::abs(scaled - std::trunc(scaled)) == 0.5) {
        const long long away = std::llround(scaled);
        const auto places = static_cast<std::size_t>(decimals);
        std::string digits = std::to_string(std::llabs(away));
        // Zeros are padded in front so there is a digit before the point. For example, away = 5
        // with 4 decimals becomes "00005", then "0.0005".
        if (digits.size() <= places)
            digits.insert(0, places + 1 - digits.size(), '0');
        if (places > 0)
            digits.insert(digits.size() - places, ".");
        text = (away < 0 ? "-" : "") + digits;
    }
    // Only the first point is replaced, and at most one is ever present.
    if (const std::size_t point = text.find('.'); point != std::string::npos)
        text.replace(point, 1, separator);
    return text;
}

double MedianOf(std::vector<double> values)
{
    // The vector is taken by value, so the sort does not touch the caller's data. An empty list
    // gives 0.
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    // An even count averages the middle two. For example, {4, 1, 3, 2} sorts to {1, 2, 3, 4} and
    // gives 2.5.
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::string BoundText(int64_t p, int64_t q, std::string_view separator)
{
    if (q <= 0)
        return {};
    // This rounds up to thousandths, so the shown bound is never below p/q. For example, p = 2, q
    // = 3 gives (2000 + 2) / 3 = 667, shown as "0.667".
    const int64_t thousandths = (1000 * p + q - 1) / q;
    std::string decimals = std::to_string(thousandths % 1000);
    decimals.insert(0, 3 - decimals.size(), '0');
    return std::to_string(thousandths / 1000) + std::string(separator) + decimals;
}

std::string ProofLine(const BestRoute *best, Currency currency, std::string_view separator)
{
    // A null best means the search has not produced a result yet, so the working text is shown.
    if (best == nullptr)
        return Translate("Report", WorkingText.data());
    if (best->proven)
        return Translate("Report", "Best route proven");
    if (currency == Currency::NetGain)
        return WithArgs(Translate("Report", "Best found; no route's net gain exceeds %1"), {std::to_string(best->boundNetGain)});
    return WithArgs(Translate("Report", "Best found; no route beats %1"), {BoundText(best->boundReward, best->boundCost, separator)});
}

std::string PercentOfBestText(int64_t reward, int64_t cost, int64_t bestReward, int64_t bestCost,
                              std::string_view separator)
{
    // For example, reward 30 at cost 10 against a best of 40 at cost 10 gives 1000 × 30 × 10 / (10
    // × 40) = 750 tenths, shown as "75.0".
    if (reward < 0 || cost <= 0 || bestReward <= 0 || bestCost <= 0)
        return {};
    // Tenths of a per cent: 1000 r C / (c R), rounded down. Rewards and costs of whole runs
    // keep the products far inside 128 bits.
    const __int128 tenths = (1000 * static_cast<__int128>(reward) * bestCost) / (static_cast<__int128>(cost) * bestReward);
    return std::to_string(static_cast<int64_t>(tenths / 10)) + std::string(separator)
           + std::to_string(static_cast<int64_t>(tenths % 10));
}

std::string ClassTableText(const ClassResults &results, std::string_view decimalSeparator)
{
    // Fields under an experiment add their settings; a table of standard fields stays as it was.
    const bool experiments = std::any_of(results.fieldOrder.begin(), results.fieldOrder.end(),
                                         [](const FieldId &fieldId) { return !fieldId.rules.isDefault(); });
    // Settings beyond the first seven (patches, the gamble) get columns of their own, named
    // in the header, once any field of the table uses them; every row then has every column,
    // empty where its field has no such setting, so the columns stay aligned.
    const std::size_t everywhere = ExperimentSettings(Experiment{}).size();
    // The labels are collected in first-seen order across fieldOrder. That order fixes the columns
    // of the header and of every row.
    std::vector<std::string> extraLabels;
    for (const FieldId &fieldId : results.fieldOrder) {
        // Fields with no patch rules, no gamble and no need have only the settings that every
        // field shows, so they add no labels.
        if (!fieldId.rules.hasPatchRules() && fieldId.rules.gamble == 0 && fieldId.rules.need == 0)
            continue;
        const std::vector<SettingText> settings = ExperimentSettings(fieldId.rules);
        for (std::size_t i = everywhere; i < settings.size(); ++i)
            if (std::find(extraLabels.begin(), extraLabels.end(), settings[i].label) == extraLabels.end())
                extraLabels.push_back(settings[i].label);
    }
    std::string text = Translate("ClassResults", ClassTableHeader.data());
    if (experiments) {
        text += '\t' + Translate("ClassResults", ClassTableExperimentHeader.data());
        for (const std::string &label : extraLabels) {
            std::string heading = label;
            std::transform(heading.begin(), heading.end(), heading.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            text += '\t' + heading;
        }
    }
    text += LineEnd;
    for (const ClassRow &row : ClassRows(results)) {
        // Every row starts with the field code and player, then four figure cells, percentage of
        // the best, rank and status.
        std::vector<std::string> cells = {row.field, row.player};
        if (row.hasFigures) {
            cells.push_back(std::to_string(row.visits));
            cells.push_back(std::to_string(row.reward));
            cells.push_back(std::to_string(row.cost));
            cells.push_back(ExactDecimalText(row.reward, row.cost, RatioDecimals, decimalSeparator));
        } else {
            // Rows without figures get four empty cells, so later columns stay aligned with the
            // header.
            cells.insert(cells.end(), 4, std::string());
        }
        // % of the best: 100 (reward / cost) / (bestReward / bestCost).
        cells.push_back(row.hasBest ? PercentOfBestText(row.reward, row.cost, row.bestReward, row.bestCost, decimalSeparator)
                                    : std::string());
        // A rank of 0 means the row was not ranked, and the cell is left empty.
        cells.push_back(row.rank > 0 ? std::to_string(row.rank) : std::string());
        cells.push_back(StatusText(row));
        if (experiments) {
            // The net gain column is filled for every row with figures, whatever the meadow's
            // currency.
            cells.push_back(row.hasFigures ? std::to_string(row.reward - row.cost) : std::string());
            const std::vector<SettingText> settings = ExperimentSettings(row.rules);
            for (std::size_t i = 0; i < everywhere; ++i)
                cells.push_back(row.field.empty() ? std::string() : settings[i].value);
            for (const std::string &label : extraLabels) {
                const auto setting = std::find_if(settings.begin() + static_cast<std::ptrdiff_t>(everywhere), settings.end(),
                                                  [&](const SettingText &s) { return s.label == label; });
                // A field lacking one of the extra settings gets an empty cell in that column.
                cells.push_back(row.field.empty() || setting == settings.end() ? std::string() : setting->value);
            }
        }
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i > 0)
                text += '\t';
            text += cells[i];
        }
        text += LineEnd;
    }
    return text;
}
