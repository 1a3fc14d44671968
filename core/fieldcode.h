// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Field codes: eight symbols of Crockford's base32 that name one meadow, shown as
// "2000-001T". The first seven symbols hold 35 bits, most significant first: a 4-bit
// format version and a 31-bit seed. The eighth is a Luhn mod 32 check symbol.

constexpr int FieldCodeVersion = 1;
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

// The values of a typed code's symbols, hyphens and blanks left out; or, for a character
// outside the alphabet, why the code (a "field code", a "result code") cannot be read.
struct TypedSymbols
{
    std::vector<int> values;
    std::string error; // empty when every character was read
};
TypedSymbols ReadTypedSymbols(std::string_view text, std::string_view kind);

// Why a typed code was refused, or Ok.
enum class CodeError { Ok, BadSymbol, WrongLength, WrongCheck, NewerVersion, UnknownVersion };

struct FieldCodeReading
{
    CodeError error = CodeError::Ok;
    uint32_t seed = 0;
    std::string message; // empty when error is Ok
};

std::string EncodeFieldCode(uint32_t seed);
// Reads a typed code: hyphens and blanks are ignored, case does not matter.
FieldCodeReading DecodeFieldCode(std::string_view text);

// A raw random number as a field seed: its low 31 bits.
constexpr uint32_t FieldSeedOf(uint32_t raw)
{
    return raw & (FieldSeedLimit - 1);
}
