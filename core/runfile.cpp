// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/runfile.h"

#include "core/fieldcode.h"
#include "core/language.h"
#include "core/logtext.h"
#include "core/resultcode.h"
#include "core/run.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>
#include <map>
#include <optional>

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
// A mismatch quotes at most this much of a line.
constexpr std::size_t QuotedLineLimit = 80;
constexpr std::size_t RatioField = 4;
constexpr std::size_t MaxSeparatorBytes = 4;

std::string Quoted(std::string_view line)
{
    std::string text(line.substr(0, QuotedLineLimit));
    // A reason is one line: a tab or a lone CR in the quote becomes a blank.
    std::replace_if(text.begin(), text.end(), [](char c) { return c == '\t' || c == '\r'; }, ' ');
    return "\"" + text + (line.size() > QuotedLineLimit ? "...\"" : "\"");
}

// Well-formed UTF-8 without control characters other than tab, CR and LF: what a run
// file written by the game or a spreadsheet holds. Anything else is not a text file.
// Written here because the standard library has no UTF-8 check and the core takes no Qt.
bool IsPlainText(std::string_view bytes)
{
    std::size_t at = 0;
    while (at < bytes.size()) {
        const auto c = static_cast<unsigned char>(bytes[at]);
        if (c < 0x80) {
            if ((c < 0x20 && c != '\t' && c != '\r' && c != '\n') || c == 0x7f)
                return false;
            ++at;
            continue;
        }
        std::size_t length = 0;
        uint32_t point = 0;
        if ((c & 0xE0) == 0xC0) {
            length = 2;
            point = c & 0x1Fu;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3;
            point = c & 0x0Fu;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4;
            point = c & 0x07u;
        } else {
            return false;
        }
        if (at + length > bytes.size())
            return false;
        for (std::size_t i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(bytes[at + i]);
            if ((next & 0xC0) != 0x80)
                return false;
            point = (point << 6) | (next & 0x3Fu);
        }
        const uint32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (point < shortest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
            return false;
        at += length;
    }
    return true;
}

// Lines ended by LF or CR LF; a last line without an end counts too.
std::vector<std::string_view> SplitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

bool IsSeparatorByte(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x80 || (byte > 0x20 && byte < 0x7f && !std::isalnum(byte));
}

// The digit at a line's byte, ASCII or Arabic-Indic (either block), and its length in bytes.
std::optional<std::pair<char, std::size_t>> DigitAt(std::string_view line, std::size_t at)
{
    const auto byte = static_cast<unsigned char>(line[at]);
    if (byte >= '0' && byte <= '9')
        return std::pair{static_cast<char>(byte), std::size_t{1}};
    if (at + 1 < line.size()) {
        const auto next = static_cast<unsigned char>(line[at + 1]);
        if (byte == 0xD9 && next >= 0xA0 && next <= 0xA9)
            return std::pair{static_cast<char>('0' + next - 0xA0), std::size_t{2}};
        if (byte == 0xDB && next >= 0xB0 && next <= 0xB9)
            return std::pair{static_cast<char>('0' + next - 0xB0), std::size_t{2}};
    }
    return std::nullopt;
}

// A log line as its numbers, in order, each decimal separator a full stop: the words are
// in the language of whoever saved the file, the numbers are the run's. Between two digits
// one to four bytes with no letter, blank or control character (a full stop, a comma, the
// Arabic decimal separator: files come from machines with other regional settings) are a
// decimal point; a minus sign right before a number is its sign; anything else parts two numbers.
std::string CanonicalLogLine(std::string_view line)
{
    std::string numbers;
    std::size_t gapStart = 0;
    bool inNumber = false;
    for (std::size_t at = 0; at < line.size();) {
        const auto digit = DigitAt(line, at);
        if (!digit) {
            if (inNumber)
                gapStart = at;
            inNumber = false;
            ++at;
            continue;
        }
        if (!inNumber) {
            const std::string_view gap = line.substr(gapStart, at - gapStart);
            const bool decimal = !numbers.empty() && !gap.empty() && gap.size() <= MaxSeparatorBytes
                                 && std::all_of(gap.begin(), gap.end(), IsSeparatorByte);
            if (!numbers.empty())
                numbers += decimal ? '.' : ' ';
            if (!decimal && !gap.empty() && gap.back() == '-')
                numbers += '-';
        }
        numbers += digit->first;
        inNumber = true;
        at += digit->second;
    }
    return numbers;
}

// The log's header in any language: four columns, or five with the ratio, and no number.
std::optional<bool> HeaderHasRatio(std::string_view header)
{
    if (!CanonicalLogLine(header).empty())
        return std::nullopt;
    const auto columns = std::count(header.begin(), header.end(), FieldSeparator) + 1;
    if (columns == RatioField + 1)
        return true;
    if (columns == RatioField)
        return false;
    return std::nullopt;
}

// The log lines the game writes for the route on the meadow, after the header: one line
// per visit and, after the last visit of a run, the closing block; the route pressed on a
// run of its own. False when the run refuses a press.
bool RouteLogLines(const Meadow &meadow, const std::vector<int32_t> &flowers, bool costBenefit,
                   bool displaySummary, std::vector<std::string> &lines, int64_t &reward, int64_t &cost)
{
    Run run(meadow);
    reward = 0;
    cost = 0;
    for (const int32_t k : flowers) {
        const std::optional<VisitRecord> record = run.BeginVisitOf(k);
        if (!record)
            return false;
        run.CompleteVisit();
        reward += record->reward;
        cost += record->cost;
        std::string line = VisitLine(*record, false, ".");
        if (costBenefit)
            line += FieldSeparator + PointRatioText(record->ratio);
        lines.push_back(std::move(line));
    }
    if (run.EndOfRunNoticeDue()) {
        std::vector<std::string> closing = RunSummaryLines(run.TotalReward(), run.TotalCost(), run.RewardCostRatio(),
                                                           displaySummary, false, ".");
        if (displaySummary && costBenefit)
            closing.insert(closing.begin() + 2, std::string(TotalRatioPrefix) + PointRatioText(run.RewardCostRatio()));
        for (std::string &line : ExperimentLines(meadow.rules, run.TotalReward(), run.TotalCost(), displaySummary))
            closing.push_back(std::move(line));
        for (std::string &line : closing)
            lines.push_back(std::move(line));
    }
    return true;
}

RunReading Refused(RunReading reading, std::string reason)
{
    reading.status = RunStatus::Refused;
    reading.reason = std::move(reason);
    return reading;
}

// Scores the route; the run stays refused when the meadow refuses it.
bool Recompute(RunReading &reading, const Meadow &meadow, bool costBenefit, bool displaySummary,
               std::vector<std::string> &lines)
{
    return RouteLogLines(meadow, reading.flowers, costBenefit, displaySummary, lines, reading.reward, reading.cost);
}

RunReading ReadRunFileUnguarded(std::string_view bytes, const MeadowLookup &meadowOf)
{
    RunReading reading;
    reading.fromFile = true;
    if (bytes.size() > RunFileSizeLimit)
        return Refused(reading, Translate("SaveRun", "The file is larger than a run file can be."));
    if (bytes.substr(0, ByteOrderMark.size()) == ByteOrderMark)
        bytes.remove_prefix(ByteOrderMark.size());
    if (!IsPlainText(bytes))
        return Refused(reading, Translate("SaveRun", "The file is not a text file."));
    const std::vector<std::string_view> lines = SplitLines(bytes);
    if (lines.empty() || lines.front() != RunFileFirstLine)
        return Refused(reading, Translate("SaveRun", "The file is not a Flitta run file: its first line is not \"Flitta run\"."));

    std::map<std::string, std::string, std::less<>> labelled;
    std::size_t at = 1;
    for (; at < lines.size() && !lines[at].empty(); ++at) {
        const std::size_t tab = lines[at].find('\t');
        if (tab == std::string_view::npos)
            return Refused(reading, WithArgs(Translate("SaveRun", "Line %1 has no label and value."), {std::to_string(at + 1)}));
        const std::string label(lines[at].substr(0, tab));
        if (!labelled.emplace(label, std::string(lines[at].substr(tab + 1))).second)
            return Refused(reading, WithArgs(Translate("SaveRun", "The label %1 appears twice."), {Quoted(label)}));
    }
    if (at == lines.size())
        return Refused(reading, Translate("SaveRun", "The file has no log: the empty line after the labelled lines is missing."));

    const auto value = [&](std::string_view label) -> std::optional<std::string> {
        const auto found = labelled.find(label);
        return found == labelled.end() ? std::nullopt : std::optional<std::string>(found->second);
    };
    reading.player = StoredPlayerName(value(RunPlayerLabel).value_or(""));
    reading.saved = value(RunSavedLabel).value_or("");
    reading.version = value(RunVersionLabel).value_or("");
    const std::optional<std::string> field = value(RunFieldLabel);
    if (!field)
        return Refused(reading, Translate("SaveRun", "The file has no Field line."));
    const FieldCodeReading fieldCode = DecodeFieldCode(*field);
    if (fieldCode.error != CodeError::Ok)
        return Refused(reading, WithArgs(Translate("SaveRun", "Field code: %1"), {fieldCode.message}));
    reading.seed = fieldCode.seed;
    reading.rules = fieldCode.rules;
    reading.fieldCode = EncodeFieldCode(fieldCode.field());
    const std::optional<std::string> result = value(RunResultCodeLabel);
    if (!result)
        return Refused(reading, Translate("SaveRun", "The file has no Result code line."));
    if (result->find_first_not_of(" ") == std::string::npos)
        return Refused(reading, Translate("SaveRun", "The Result code line is empty: the run has no visits."));
    const ResultCodeReading code = DecodeResultCode(*result);
    if (!code.ok)
        return Refused(reading, WithArgs(Translate("SaveRun", "Result code: %1"), {code.message}));
    if (code.field() != fieldCode.field())
        return Refused(reading, Translate("SaveRun", "The field code and the result code name different meadows."));
    reading.flowers = code.flowers;

    // The log: a header, then what the game writes for the route; empty lines at the end
    // are what a spreadsheet or an editor leaves.
    std::size_t end = lines.size();
    while (end > at + 1 && lines[end - 1].empty())
        --end;
    const std::size_t headerAt = at + 1;
    if (headerAt >= end)
        return Refused(reading, Translate("SaveRun", "The file's log is empty."));
    const std::string_view header = lines[headerAt];
    const std::optional<bool> hasRatio = HeaderHasRatio(header);
    if (!hasRatio)
        return Refused(reading, WithArgs(Translate("SaveRun", "Line %1 is not the log's header."), {std::to_string(headerAt + 1)}));
    const bool costBenefit = *hasRatio;
    // The summary's first line, the total reward, is the closing block's only line with a number.
    const std::size_t afterVisits = headerAt + 1 + reading.flowers.size();
    const bool displaySummary = afterVisits < end && !CanonicalLogLine(lines[afterVisits]).empty();

    std::vector<std::string> expected;
    if (!Recompute(reading, meadowOf(reading.field()), costBenefit, displaySummary, expected))
        return Refused(reading, Translate("SaveRun", "The game refuses the result code's route on this meadow."));

    reading.status = RunStatus::Ok;
    const std::size_t stated = end - headerAt - 1;
    for (std::size_t i = 0; i < std::min(stated, expected.size()); ++i) {
        const std::string_view line = lines[headerAt + 1 + i];
        if (CanonicalLogLine(line) != CanonicalLogLine(expected[i])) {
            reading.status = RunStatus::Mismatch;
            reading.reason = WithArgs(Translate("SaveRun", "Line %1 reads %2, the route gives %3."),
                                      {std::to_string(headerAt + 2 + i), Quoted(line), Quoted(expected[i])});
            return reading;
        }
    }
    if (stated != expected.size()) {
        reading.status = RunStatus::Mismatch;
        reading.reason = WithArgs(Translate("SaveRun", "The log has %1 lines after its header, the route gives %2."),
                                  {std::to_string(stated), std::to_string(expected.size())});
    }
    return reading;
}

} // namespace

std::string StoredPlayerName(std::string_view name)
{
    std::string stored(name);
    std::replace_if(stored.begin(), stored.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
    return stored;
}

// A ratio as the log writes it, with a full stop. Below 1 (every ratio in play: a leg
// costs at least 20, a reward is at most 10) the log's rule is thousandths, halves up, on
// the float's exact value, and 1000 v + 0.5 is exact in double precision (24 + 10 bits):
// a short cut past the digit-by-digit formatter for a class of runs.
std::string PointRatioText(float value)
{
    if (!(value >= 0 && value < 1))
        return FormatRatio(value, ".");
    const auto thousandths = static_cast<int>(std::floor(static_cast<double>(value) * 1000.0 + 0.5));
    std::string fraction = std::to_string(thousandths % 1000);
    fraction.insert(0, 3 - fraction.size(), '0');
    return std::to_string(thousandths / 1000) + "." + fraction;
}

std::string ComposeRunFile(const RunFileHeader &header, std::string_view logText)
{
    const auto labelled = [](std::string_view label, std::string_view value) {
        return std::string(label) + FieldSeparator + std::string(value) + std::string(RunFileLineEnd);
    };
    std::string text = std::string(RunFileFirstLine) + std::string(RunFileLineEnd);
    const FieldId field{header.seed, header.rules};
    text += labelled(RunFieldLabel, EncodeFieldCode(field));
    text += labelled(RunPlayerLabel, StoredPlayerName(header.player));
    text += labelled(RunSavedLabel, StoredPlayerName(header.saved));
    text += labelled(RunVersionLabel, StoredPlayerName(header.version));
    text += labelled(RunResultCodeLabel, header.flowers.empty() ? std::string() : EncodeResultCode(field, header.flowers));
    text += RunFileLineEnd;
    text += logText;
    return text;
}

RunReading ReadRunFile(std::string_view bytes, const MeadowLookup &meadowOf)
{
    try {
        return ReadRunFileUnguarded(bytes, meadowOf);
    } catch (const std::exception &error) {
        RunReading reading;
        reading.fromFile = true;
        return Refused(reading, WithArgs(Translate("SaveRun", "The file cannot be read: %1"), {error.what()}));
    }
}

RunReading ReadResultCode(std::string_view code, const MeadowLookup &meadowOf)
{
    RunReading reading;
    const ResultCodeReading decoded = DecodeResultCode(code);
    if (!decoded.ok)
        return Refused(reading, decoded.message);
    reading.seed = decoded.seed;
    reading.rules = decoded.rules;
    reading.fieldCode = EncodeFieldCode(decoded.field());
    reading.flowers = decoded.flowers;
    std::vector<std::string> lines;
    if (!RouteLogLines(meadowOf(reading.field()), reading.flowers, false, false, lines, reading.reward, reading.cost))
        return Refused(reading, Translate("SaveRun", "The game refuses the result code's route on this meadow."));
    reading.status = RunStatus::Ok;
    return reading;
}
