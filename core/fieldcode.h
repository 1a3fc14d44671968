// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/experiment.h"
#include "core/language.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Field codes: symbols of Crockford's base32 that name one meadow. Version 1, eight
// symbols shown as "2000-001T": the first seven hold 35 bits, most significant first, a
// 4-bit format version and a 31-bit seed; the eighth is a Luhn mod 32 check symbol.
// Version 2 names a meadow under an experiment, fourteen symbols shown as
// "4000-0012-0000-0X": 65 bits, the version (2) and the seed as in version 1, then the
// settings (SettingsBits), then the check symbol over the thirteen before it. A meadow
// under the standard rules is always written as its version-1 code.

constexpr int FieldCodeVersion = 1;
constexpr int FieldCodeVersion2 = 2;
// The settings of a version-2 code, most significant first: currency (1 bit), handling
// cost index (3), cost factor n - 1 (4), reward table (3), counts table (3), layout (2),
// visits index (3), depletion index (2), travel index (2), gamble species index (2), odds
// index (1), day's need index (2), then 2 reserved bits that are zero.
constexpr int SettingsBitCount = 30;
uint32_t SettingsBits(const Experiment &rules);
// The rules of settings bits; false when a reserved bit is set or an index names no choice
// (a code from a newer Flitta).
bool ExperimentOfBits(uint32_t bits, Experiment &rules);
// True when the bits are readable but set depletion or travel on an even layout, which has no
// patches for them.
bool PatchRulesOnEvenLayout(uint32_t bits);
constexpr std::string_view PatchRulesOnEvenLayoutMessage =
    QT_TRANSLATE_NOOP("FieldCode", "The code sets patches that run dry or travel between patches on an even layout; they need a layout of patches.");
constexpr uint32_t FieldSeedLimit = 0x80000000u; // seeds are 0 .. 2^31 - 1

// The 32 symbols, value 0 first.
constexpr std::string_view CodeAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

// The value of one typed symbol: case does not matter, O reads as 0, I and L as 1.
// -1 for anything outside the alphabet.
int SymbolValue(char c);
// The check symbol's value for the given symbol values: doubling starts with the
// rightmost value, a doubled value becomes quotient plus remainder of its division by 32,
// and the check makes the sum a multiple of 32.
int LuhnCheck32(const std::vector<int> &values);
// A code as shown: the symbols of the values, then their check symbol, in groups of
// groupLength joined by hyphens.
std::string CheckedCodeText(std::vector<int> values, std::size_t groupLength);

// The values of a typed code's symbols, hyphens and blanks left out; or, for a character
// outside the alphabet, why the code (a "field code", a "result code") cannot be read.
struct TypedSymbols
{
    std::vector<int> values;
    std::string error; // empty when every character was read
};
TypedSymbols ReadTypedSymbols(std::string_view text, std::string_view kind);

// Why a typed code was refused, or Ok.
enum class CodeError { Ok, BadSymbol, WrongLength, WrongCheck, NewerVersion, UnknownVersion, PatchRulesOnEvenLayout };

struct FieldCodeReading
{
    CodeError error = CodeError::Ok;
    uint32_t seed = 0;
    Experiment rules; // the standard rules for a version-1 code
    std::string message; // empty when error is Ok

    FieldId field() const { return {seed, rules}; }
};

// The version-1 code of a seed under the standard rules.
std::string EncodeFieldCode(uint32_t seed);
// The code of a meadow: version 1 under the standard rules, version 2 otherwise.
std::string EncodeFieldCode(const FieldId &field);
// Reads a typed code of either version: hyphens and blanks are ignored, case does not
// matter.
FieldCodeReading DecodeFieldCode(std::string_view text);

// A raw random number as a field seed: its low 31 bits.
constexpr uint32_t FieldSeedOf(uint32_t raw)
{
    return raw & (FieldSeedLimit - 1);
}
