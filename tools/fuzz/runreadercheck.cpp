// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/fuzz/runreadercheck.h"

#include "tools/fuzz/printable.h"

#include "core/fieldcode.h"
#include "core/resultcode.h"
#include "core/run.h"
#include "core/runfile.h"

#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

namespace {

struct Totals
{
    // The totals are 64-bit, and GameTotals adds every booked visit into them.
    int64_t reward = 0;
    int64_t cost = 0;
};

// The run replayed as the game plays it: the meadow laid out as a run start does, each
// flower pressed in turn and booked.
Totals GameTotals(const FieldId &field, const std::vector<int32_t> &flowers)
{
    // Replay stops at the first flower the run refuses, so the totals cover only the visits before
    // it.
    Run run(MeadowOf(field));
    Totals totals;
    for (const int32_t k : flowers) {
        const std::optional<VisitRecord> visit = run.BeginVisitOf(k);
        if (!visit)
            break;
        run.CompleteVisit();
        totals.cost += visit->cost;
        totals.reward += visit->reward;
    }
    return totals;
}

std::optional<std::string> checkReading(const RunReading &reading, std::string_view input)
{
    // Failure messages show at most the first 200 bytes of the input.
    const std::string shown = Printable(input.substr(0, 200));
    // A refused reading needs only a reason. An accepted one must have between 1 and visitsPerRun
    // flowers, each in 1 to 100, with none repeated right after itself. It must also have totals
    // equal to a replay and a field code that encodes its field.
    if (reading.status == RunStatus::Refused) {
        if (reading.reason.empty())
            return "refused without a reason: " + shown;
    } else {
        if (reading.flowers.empty() || reading.flowers.size() > static_cast<std::size_t>(reading.rules.visitsPerRun()))
            return "recomputed with " + std::to_string(reading.flowers.size()) + " visits: " + shown;
        for (std::size_t i = 0; i < reading.flowers.size(); ++i) {
            const int32_t k = reading.flowers[i];
            if (k < 1 || k > 100 || (i > 0 && reading.flowers[i - 1] == k))
                return "recomputed a route the game refuses: " + shown;
        }
        const Totals game = GameTotals(reading.field(), reading.flowers);
        if (game.reward != reading.reward || game.cost != reading.cost)
            return "totals " + std::to_string(reading.reward) + "/" + std::to_string(reading.cost) + ", the game gives "
                + std::to_string(game.reward) + "/" + std::to_string(game.cost) + ": " + shown;
        if (reading.fieldCode != EncodeFieldCode(reading.field()))
            return "field code does not name the seed: " + shown;
        // This fails for a Mismatch with an empty reason and for any other accepted status that
        // carries a reason.
        if ((reading.status == RunStatus::Mismatch) == reading.reason.empty())
            return "a mismatch comes with a reason, an agreeing run without: " + shown;
    }
    // This applies to every status, refused ones included.
    if (reading.reason.find_first_of("\t\r\n") != std::string::npos)
        return "reason is not one line: " + shown;
    return std::nullopt;
}

} // namespace

std::optional<std::string> checkRunFile(std::string_view bytes)
{
    const RunReading reading = ReadRunFile(bytes);
    if (std::optional<std::string> broken = checkReading(reading, bytes))
        return broken;
    // The player name is checked only when the file was not refused.
    if (reading.status != RunStatus::Refused && reading.player.find_first_of("\t\r\n") != std::string::npos)
        return "player name holds a tab or line end: " + Printable(bytes.substr(0, 200));
    return std::nullopt;
}

std::optional<std::string> checkResultCode(std::string_view text)
{
    const ResultCodeReading decoded = DecodeResultCode(text);
    if (decoded.ok) {
        // A code read is the code the encoder writes for what was read, up to the
        // reading rules (hyphens, blanks, case, O, I, L).
        std::string typed;
        // Hyphens, spaces and tabs are dropped, and every other character is mapped through
        // SymbolValue to its CodeAlphabet symbol. This gives the canonical form of what was typed,
        // to compare with a fresh encoding stripped of its hyphens.
        for (const char c : text) {
            if (c == '-' || c == ' ' || c == '\t')
                continue;
            typed += CodeAlphabet[static_cast<std::size_t>(SymbolValue(c))];
        }
        std::string written = EncodeResultCode(decoded.field(), decoded.flowers);
        std::erase(written, '-');
        // A version-2 code with the standard settings is read, but written as version 1.
        const bool standardAsVersion2 = decoded.rules.isDefault() && SymbolValue(typed.front()) >> 1 == ResultCodeVersion2;
        if (typed != written && !standardAsVersion2)
            return "read as another code (" + written + "): " + Printable(text);
    } else if (decoded.message.empty() || !decoded.flowers.empty()) {
        return "refused without a reason, or with flowers: " + Printable(text);
    }
    // The run reader must refuse exactly the codes the code reader refuses, and an accepted code
    // must then pass the same checks as a run file.
    const RunReading reading = ReadResultCode(text);
    if ((reading.status != RunStatus::Refused) != decoded.ok)
        return "the run reader and the code reader disagree: " + Printable(text);
    return checkReading(reading, text);
}
