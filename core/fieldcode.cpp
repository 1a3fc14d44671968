// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/fieldcode.h"

#include <utility>

namespace {

// Each symbol carries 5 bits, so seven symbols hold the 35 payload bits and the eighth is the
// check. DecodeFieldCode accepts this length and the 14 of a version-2 code.
constexpr int FieldCodeSymbols = 8; // seven of payload, one check
constexpr int FieldCode2Symbols = 14; // thirteen of payload, one check
// This is a 4-bit version above a 31-bit seed. Because it is a multiple of 5, PutSymbols writes it
// as exactly seven symbols.
constexpr int PayloadBits = 35;
constexpr int SeedBits = 31;
constexpr int GroupLength = 4;
// These are the two lowest bits of the settings word. SettingsBits leaves them zero, and
// ReadSettings refuses any word that sets them.
constexpr int ReservedBits = 2;

// The symbols of bits, most significant first; count is a multiple of 5.
void PutSymbols(std::vector<int> &values, uint64_t bits, int count)
{
    // The first shift is count - 5. For count 35 the shifts run 30, 25, …, 0, giving seven
    // symbols; for the 30 settings bits they give six. Version 2 therefore has 7 + 6 = 13 payload
    // symbols before the check.
    for (int shift = count - 5; shift >= 0; shift -= 5)
        values.push_back(static_cast<int>((bits >> shift) & 31));
}


// The widths of the settings, most significant first.
constexpr int CurrencyBits = 1;
constexpr int HandlingBits = 3;
constexpr int FactorBits = 4;
constexpr int TableBits = 3;
constexpr int LayoutBits = 2;
constexpr int VisitsBits = 3;
constexpr int DepletionBits = 2;
constexpr int TravelBits = 2;
constexpr int GambleBits = 2;
constexpr int OddsBits = 1;
constexpr int NeedBits = 2;
// The widths add up to 30. Changing one width without another breaks the build, rather than
// letting SettingsBits and ReadSettings lay out the fields differently.
static_assert(CurrencyBits + HandlingBits + FactorBits + 2 * TableBits + LayoutBits + VisitsBits + DepletionBits
                  + TravelBits + GambleBits + OddsBits + NeedBits + ReservedBits
              == SettingsBitCount);

// The settings read from bits, without the check that they fit together.
bool ReadSettings(uint32_t bits, Experiment &read)
{
    // A word with bits at or above position 30 is refused, as is one with a reserved bit set.
    // Nothing is read from either.
    if ((bits & ((1u << ReservedBits) - 1)) != 0 || bits >> SettingsBitCount != 0)
        return false;
    // at starts at the top bit and moves down by each width. Each take returns the bits just below
    // the previous field, so the fields come out in the order SettingsBits put them.
    int at = SettingsBitCount;
    const auto take = [&](int width) {
        at -= width;
        return static_cast<int32_t>((bits >> at) & ((1u << width) - 1));
    };
    read.currency = static_cast<Currency>(take(CurrencyBits));
    read.handling = take(HandlingBits);
    // The cost factor is stored as n - 1, so its 4 bits give factors 1 to 16.
    read.costFactor = take(FactorBits) + 1;
    read.rewards = take(TableBits);
    read.counts = take(TableBits);
    read.layout = static_cast<Layout>(take(LayoutBits));
    read.visits = take(VisitsBits);
    read.depletion = take(DepletionBits);
    read.travel = take(TravelBits);
    read.gamble = take(GambleBits);
    read.odds = take(OddsBits);
    read.need = take(NeedBits);
    return true;
}

} // namespace

// Case is folded first, so 'o', 'i' and 'l' also reach the mappings for look-alike letters below.
int SymbolValue(char c)
{
    if (c >= 'a' && c <= 'z')
        c = static_cast<char>(c - 'a' + 'A');
    if (c == 'O')
        c = '0';
    if (c == 'I' || c == 'L')
        c = '1';
    const std::size_t at = CodeAlphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// values is taken by copy, so appending the check leaves the caller's vector as it was. A hyphen
// goes before every symbol whose index is a multiple of groupLength: with groups of 4, eight
// symbols show as 4-4 and fourteen as 4-4-4-2.
std::string CheckedCodeText(std::vector<int> values, std::size_t groupLength)
{
    values.push_back(LuhnCheck32(values));
    std::string code;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0 && i % groupLength == 0)
            code += '-';
        code += CodeAlphabet[static_cast<std::size_t>(values[i])];
    }
    return code;
}

int LuhnCheck32(const std::vector<int> &values)
{
    int sum = 0;
    bool doubled = true; // the rightmost value is doubled
    for (auto it = values.rbegin(); it != values.rend(); ++it) {
        int v = *it;
        if (doubled) {
            v *= 2;
            // A value v from 0 to 31 doubles to at most 62, and 62 folds to 1 + 30. For example,
            // 20 doubles to 40, which folds to 1 + 8 = 9.
            v = v / 32 + v % 32;
        }
        sum += v;
        doubled = !doubled;
    }
    // The outer % 32 makes the check 0 when the sum is already a multiple of 32. A sum of 70
    // leaves 6, so the check is 26.
    return (32 - sum % 32) % 32;
}

uint32_t SettingsBits(const Experiment &rules)
{
    uint32_t bits = 0;
    const auto put = [&bits](int32_t value, int width) {
        // Each field shifts the earlier ones left. A value wider than its field is masked, so it
        // loses its high bits instead of running into the field beside it.
        bits = (bits << width) | (static_cast<uint32_t>(value) & ((1u << width) - 1));
    };
    put(static_cast<int32_t>(rules.currency), CurrencyBits);
    put(rules.handling, HandlingBits);
    put(rules.costFactor - 1, FactorBits);
    put(rules.rewards, TableBits);
    put(rules.counts, TableBits);
    put(static_cast<int32_t>(rules.layout), LayoutBits);
    put(rules.visits, VisitsBits);
    put(rules.depletion, DepletionBits);
    put(rules.travel, TravelBits);
    put(rules.gamble, GambleBits);
    put(rules.odds, OddsBits);
    put(rules.need, NeedBits);
    // The final shift adds the two zero reserved bits at the bottom, which gives 30 bits in all.
    return bits << ReservedBits;
}

bool ExperimentOfBits(uint32_t bits, Experiment &rules)
{
    Experiment read;
    // The fields are read into a local, so rules is left untouched when the bits are refused.
    if (!ReadSettings(bits, read) || !read.valid())
        return false;
    rules = read;
    return true;
}

bool PatchRulesOnEvenLayout(uint32_t bits)
{
    Experiment read;
    // Only ReadSettings is applied here, not valid(). DecodeFieldCode calls this before
    // ExperimentOfBits, so these settings get their own message.
    return ReadSettings(bits, read) && read.layout == Layout::Even && read.hasPatchRules();
}

std::string EncodeFieldCode(uint32_t seed)
{
    // The version sits above bit 31. For version 1 and seed 0 the first symbol is 2 (2^31 >> 30)
    // and the next six are 0.
    const uint64_t bits = (static_cast<uint64_t>(FieldCodeVersion) << SeedBits) | (seed & (FieldSeedLimit - 1));
    std::vector<int> values;
    PutSymbols(values, bits, PayloadBits);
    return CheckedCodeText(values, GroupLength);
}

std::string EncodeFieldCode(const FieldId &field)
{
    // A meadow under the standard rules keeps the shorter version-1 code.
    if (field.rules.isDefault())
        return EncodeFieldCode(field.seed);
    // Version 2 makes the first symbol 4 (2 << 31, shifted down 30), so the two kinds of code
    // differ in their first symbol.
    const uint64_t head = (static_cast<uint64_t>(FieldCodeVersion2) << SeedBits) | (field.seed & (FieldSeedLimit - 1));
    std::vector<int> values;
    PutSymbols(values, head, PayloadBits);
    PutSymbols(values, SettingsBits(field.rules), SettingsBitCount);
    return CheckedCodeText(values, GroupLength);
}

TypedSymbols ReadTypedSymbols(std::string_view text, std::string_view kind)
{
    TypedSymbols typed;
    for (const char c : text) {
        // Separators are skipped wherever they stand, so grouping in typed text does not matter.
        if (c == '-' || c == ' ' || c == '\t')
            continue;
        const int v = SymbolValue(c);
        if (v < 0) {
            // Only a printable ASCII character is quoted back in the message. Any other byte, such
            // as one inside a multi-byte character, gets the message without a quote.
            const bool printable = static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7f;
            const bool field = kind == "field code";
            typed.error = printable ? WithArgs(field ? Translate("FieldCode", "The character \"%1\" is not part of a field code.")
                                                     : Translate("SaveRun", "The character \"%1\" is not part of a result code."),
                                               {std::string(1, c)})
                          : field ? Translate("FieldCode", "The code holds a character that is not part of a field code.")
                                  : Translate("SaveRun", "The code holds a character that is not part of a result code.");
            // The values are cleared on error, so a caller never sees a partial reading.
            typed.values.clear();
            return typed;
        }
        typed.values.push_back(v);
    }
    return typed;
}

FieldCodeReading DecodeFieldCode(std::string_view text)
{
    FieldCodeReading reading;
    auto refuse = [&](CodeError error, std::string message) {
        reading.error = error;
        reading.message = std::move(message);
        return reading;
    };
    const TypedSymbols typed = ReadTypedSymbols(text, "field code");
    if (!typed.error.empty())
        return refuse(CodeError::BadSymbol, typed.error);
    std::vector<int> values = typed.values;
    // The length is checked before the check symbol because two lengths are valid here. The
    // pairing of length and version is checked further down.
    if (values.size() != FieldCodeSymbols && values.size() != FieldCode2Symbols)
        return refuse(CodeError::WrongLength, WithArgs(Translate("FieldCode", "A field code has 8 or 14 symbols; this one has %1."),
                                                           {std::to_string(values.size())}));
    const int check = values.back();
    values.pop_back();
    if (LuhnCheck32(values) != check)
        return refuse(CodeError::WrongCheck, Translate("FieldCode", "The code's check symbol does not match: a symbol is mistyped."));
    uint64_t head = 0;
    // The first seven symbols rebuild the 35-bit head: the version and the seed.
    for (std::size_t i = 0; i < PayloadBits / 5; ++i)
        head = (head << 5) | static_cast<uint64_t>(values[i]);
    const int version = static_cast<int>(head >> SeedBits);
    // A 4-bit version can run up to 15. Anything above 2 counts as newer, and 0 counts as unknown.
    if (version > FieldCodeVersion2)
        return refuse(CodeError::NewerVersion, Translate("FieldCode", "The code is from a newer Flitta."));
    if (version != FieldCodeVersion && version != FieldCodeVersion2)
        return refuse(CodeError::UnknownVersion, Translate("FieldCode", "The code is of an unknown version."));
    // A code whose check passes is still refused when its length belongs to the other version, for
    // example a version-1 head followed by fourteen symbols.
    const std::size_t expected = version == FieldCodeVersion ? FieldCodeSymbols - 1 : FieldCode2Symbols - 1;
    if (values.size() != expected)
        return refuse(CodeError::WrongLength,
                      WithArgs(Translate("FieldCode", "A field code of version %1 has %2 symbols; this one has %3."),
                               {std::to_string(version), std::to_string(expected + 1), std::to_string(values.size() + 1)}));
    if (version == FieldCodeVersion2) {
        uint32_t settings = 0;
        // Symbols 7 to 12 rebuild the 30 settings bits.
        for (std::size_t i = PayloadBits / 5; i < values.size(); ++i)
            settings = (settings << 5) | static_cast<uint32_t>(values[i]);
        if (PatchRulesOnEvenLayout(settings))
            return refuse(CodeError::PatchRulesOnEvenLayout, Translate("FieldCode", PatchRulesOnEvenLayoutMessage.data()));
        // Any other settings that cannot be read or are not valid are reported as coming from a
        // newer version.
        if (!ExperimentOfBits(settings, reading.rules))
            return refuse(CodeError::NewerVersion, Translate("FieldCode", "The code is from a newer Flitta."));
    }
    // For a version-1 code, rules keeps its standard value.
    reading.seed = static_cast<uint32_t>(head & (FieldSeedLimit - 1));
    return reading;
}
