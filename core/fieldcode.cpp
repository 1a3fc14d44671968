// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/fieldcode.h"

#include <utility>

namespace {

constexpr int FieldCodeSymbols = 8; // seven of payload, one check
constexpr int PayloadBits = 35;
constexpr int SeedBits = 31;
constexpr int GroupLength = 4;

} // namespace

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

int LuhnCheck32(const std::vector<int> &values)
{
    int sum = 0;
    bool doubled = true; // the rightmost value is doubled
    for (auto it = values.rbegin(); it != values.rend(); ++it) {
        int v = *it;
        if (doubled) {
            v *= 2;
            v = v / 32 + v % 32;
        }
        sum += v;
        doubled = !doubled;
    }
    return (32 - sum % 32) % 32;
}

std::string EncodeFieldCode(uint32_t seed)
{
    const uint64_t bits = (static_cast<uint64_t>(FieldCodeVersion) << SeedBits) | (seed & (FieldSeedLimit - 1));
    std::vector<int> values;
    for (int shift = PayloadBits - 5; shift >= 0; shift -= 5)
        values.push_back(static_cast<int>((bits >> shift) & 31));
    values.push_back(LuhnCheck32(values));
    std::string code;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i == GroupLength)
            code += '-';
        code += CodeAlphabet[static_cast<std::size_t>(values[i])];
    }
    return code;
}

TypedSymbols ReadTypedSymbols(std::string_view text, std::string_view kind)
{
    TypedSymbols typed;
    for (const char c : text) {
        if (c == '-' || c == ' ' || c == '\t')
            continue;
        const int v = SymbolValue(c);
        if (v < 0) {
            const bool printable = static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7f;
            typed.error = printable ? std::string("The character \"") + c + "\" is not part of a " + std::string(kind) + "."
                                    : "The code holds a character that is not part of a " + std::string(kind) + ".";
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
    if (values.size() != FieldCodeSymbols)
        return refuse(CodeError::WrongLength, "A field code has 8 symbols; this one has "
                                                  + std::to_string(values.size()) + ".");
    const int check = values.back();
    values.pop_back();
    if (LuhnCheck32(values) != check)
        return refuse(CodeError::WrongCheck, "The code's check symbol does not match: a symbol is mistyped.");
    uint64_t bits = 0;
    for (const int v : values)
        bits = (bits << 5) | static_cast<uint64_t>(v);
    const int version = static_cast<int>(bits >> SeedBits);
    if (version > FieldCodeVersion)
        return refuse(CodeError::NewerVersion, "The code is from a newer Flitta.");
    if (version != FieldCodeVersion)
        return refuse(CodeError::UnknownVersion, "The code is of an unknown version.");
    reading.seed = static_cast<uint32_t>(bits & (FieldSeedLimit - 1));
    return reading;
}
