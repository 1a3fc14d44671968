// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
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

// A seed for a new random meadow, independent of the previous one, from the seed source in
// use: the system's random device unless a replacement is installed (tests make layouts
// repeatable); an empty function puts the random device back.
uint32_t FreshFieldSeed();
using FieldSeedSource = std::function<uint32_t()>;
void SetFieldSeedSource(FieldSeedSource source);

// The seed of the meadow on the field; empty before the first Reset.
extern std::optional<uint32_t> CurrentFieldSeed;

// The first step of laying out a seed's meadow on the game's own tables: reseeds the
// program's generator with the seed and empties every flower entry, as before the first
// layout. PlaceFlowers and PlaceBee then give the seed's meadow.
void PrepareMeadow(uint32_t seed);

// Lays out the meadow of a seed on the game's own tables: reseeds the program's generator with the seed, puts every
// flower entry back at (0, 0), then runs PlaceFlowers and PlaceBee. Needs the species table.
void LayOutMeadow(uint32_t seed);

// One flower of a laid-out meadow: its top-left corner, species (1 to 6) and full reward.
struct LaidOutFlower
{
    int32_t x = 0;
    int32_t y = 0;
    int32_t species = 0;
    int32_t reward = 0;
};

struct FieldLayout
{
    std::vector<LaidOutFlower> flowers; // flowers[k - 1] is flower table number k, 100 of them
    int32_t beeX = 0;
    int32_t beeY = 0;
};

// The same layout as LayOutMeadow gives, made on a private table and generator: it leaves
// the game's tables alone and may run on any thread.
FieldLayout LayOutField(uint32_t seed);
