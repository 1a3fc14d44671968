// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/resultcode.h"

#include "core/fieldcode.h"

#include <stdexcept>

namespace {

constexpr int SymbolBits = 5;
constexpr int VersionBits = 4;
constexpr int SeedBits = 31;
constexpr int VisitCountBits = 4;
constexpr int FlowerBits = 7;
constexpr int MaxVisits = 15;
constexpr int32_t MaxFlowerNumber = 100;
constexpr int GroupLength = 5;
// The version 1 head is 4 + 31 + 4 = 39 bits before the flowers.
constexpr int HeadBits = VersionBits + SeedBits + VisitCountBits;
// Version 2: the settings after the seed, and five bits for the number of visits.
constexpr int VisitCount2Bits = 5;
// The version 2 head puts the experiment's settings between the seed and a five-bit visit count.
constexpr int Head2Bits = VersionBits + SeedBits + SettingsBitCount + VisitCount2Bits;
constexpr int MaxVisits2 = 20;

// Symbols before the check symbol for a run of the given number of visits.
int PayloadSymbols(int visits, int version = ResultCodeVersion)
{
    const int head = version == ResultCodeVersion ? HeadBits : Head2Bits;
    // Rounds the bit count up to whole symbols. One version 1 visit is 39 + 7 = 46 bits, and (46 +
    // 4) / 5 = 10 symbols. Fifteen visits are 144 bits, or 29 symbols. Any version other than
    // ResultCodeVersion takes the version 2 head.
    return (head + FlowerBits * visits + SymbolBits - 1) / SymbolBits;
}

// A bit string written and read most significant bit first.
class BitWriter
{
public:
    // Only the low `bits` bits of value are written, highest first; any higher bits are dropped.
    void put(uint32_t value, int bits)
    {
        for (int b = bits - 1; b >= 0; --b)
            m_bits.push_back(((value >> b) & 1u) != 0);
    }
    // Pads with zero bits to a whole symbol, then packs each five bits into a value from 0 to 31.
    // The padding stays in the writer.
    std::vector<int> symbols()
    {
        while (m_bits.size() % SymbolBits != 0)
            m_bits.push_back(false);
        std::vector<int> values;
        for (std::size_t at = 0; at < m_bits.size(); at += SymbolBits) {
            int v = 0;
            for (int b = 0; b < SymbolBits; ++b)
                v = v * 2 + (m_bits[at + static_cast<std::size_t>(b)] ? 1 : 0);
            values.push_back(v);
        }
        return values;
    }

private:
    std::vector<bool> m_bits;
};

class BitReader
{
public:
    explicit BitReader(const std::vector<int> &symbols)
    {
        for (const int v : symbols)
            for (int b = SymbolBits - 1; b >= 0; --b)
                m_bits.push_back(((v >> b) & 1) != 0);
    }
    // Reading past the last bit throws std::out_of_range from at().
    uint32_t take(int bits)
    {
        uint32_t value = 0;
        for (int b = 0; b < bits; ++b)
            value = value * 2 + (m_bits.at(m_at++) ? 1u : 0u);
        return value;
    }
    // True when every bit not yet taken is zero, which the decoder demands of the padding.
    bool restIsZero() const
    {
        for (std::size_t at = m_at; at < m_bits.size(); ++at)
            if (m_bits[at])
                return false;
        return true;
    }

private:
    std::vector<bool> m_bits;
    std::size_t m_at = 0;
};

ResultCodeReading Refused(std::string message)
{
    ResultCodeReading reading;
    reading.message = std::move(message);
    return reading;
}

} // namespace

std::string EncodeResultCode(uint32_t seed, const std::vector<int32_t> &flowers)
{
    return EncodeResultCode(FieldId{seed, {}}, flowers);
}

std::string EncodeResultCode(const FieldId &field, const std::vector<int32_t> &flowers)
{
    // Default rules keep the shorter version 1 layout, with no settings and a four-bit visit
    // count. Any other rules take the version 2 layout.
    const bool standard = field.rules.isDefault();
    if (field.seed >= FieldSeedLimit)
        throw std::invalid_argument("A field seed has 31 bits");
    if (!field.rules.valid())
        throw std::invalid_argument("The experiment's settings name no choice");
    const std::size_t most = standard ? MaxVisits : static_cast<std::size_t>(field.rules.visitsPerRun());
    // A standard run may hold up to 15 visits, and an experiment's run up to its visits per run.
    // An empty list is refused in both cases.
    if (flowers.empty() || flowers.size() > most)
        throw std::invalid_argument("A result code holds 1 to " + std::to_string(most) + " visits");
    BitWriter writer;
    if (standard) {
        writer.put(static_cast<uint32_t>(ResultCodeVersion), VersionBits);
        writer.put(field.seed, SeedBits);
        writer.put(static_cast<uint32_t>(flowers.size()), VisitCountBits);
    } else {
        writer.put(static_cast<uint32_t>(ResultCodeVersion2), VersionBits);
        writer.put(field.seed, SeedBits);
        writer.put(SettingsBits(field.rules), SettingsBitCount);
        writer.put(static_cast<uint32_t>(flowers.size()), VisitCount2Bits);
    }
    // Starting at 0, which the range check rejects as a flower, lets the first visit pass the
    // repeat check. Only neighbouring repeats are refused, so 3, 5, 3 is accepted.
    int32_t last = 0;
    for (const int32_t flower : flowers) {
        if (flower < 1 || flower > MaxFlowerNumber)
            throw std::invalid_argument("A flower number lies between 1 and 100");
        if (flower == last)
            throw std::invalid_argument("The game refuses the same flower twice in a row");
        last = flower;
        // Each flower is stored as flower - 1, so 1 to 100 fit seven bits as 0 to 99.
        writer.put(static_cast<uint32_t>(flower - 1), FlowerBits);
    }
    return CheckedCodeText(writer.symbols(), GroupLength);
}

ResultCodeReading DecodeResultCode(std::string_view text)
{
    const TypedSymbols typed = ReadTypedSymbols(text, "result code");
    if (!typed.error.empty())
        return Refused(typed.error);
    std::vector<int> values = typed.values;
    // The shortest code is one version 1 visit: 10 symbols plus the check, 11. The longest is
    // version 2 with 20 visits.
    const auto shortest = static_cast<std::size_t>(PayloadSymbols(1) + 1);
    const auto longest = static_cast<std::size_t>(PayloadSymbols(MaxVisits2, ResultCodeVersion2) + 1);
    if (values.size() < shortest || values.size() > longest)
        return Refused(WithArgs(Translate("SaveRun", "A result code has %1 to %2 symbols; this one has %3."),
                                {std::to_string(shortest), std::to_string(longest), std::to_string(values.size())}));
    // The last symbol is the check over all the others. A mismatch stops decoding before any field
    // is read.
    const int check = values.back();
    values.pop_back();
    if (LuhnCheck32(values) != check)
        return Refused(Translate("SaveRun", "The check symbol does not match: a symbol is mistyped."));

    BitReader reader(values);
    const uint32_t version = reader.take(VersionBits);
    // A number above version 2 is called newer. One not above it that is neither known version is
    // called unknown.
    if (version > static_cast<uint32_t>(ResultCodeVersion2))
        return Refused(Translate("SaveRun", "The result code is from a newer Flitta."));
    if (version != static_cast<uint32_t>(ResultCodeVersion) && version != static_cast<uint32_t>(ResultCodeVersion2))
        return Refused(Translate("SaveRun", "The result code has an unknown version."));
    // A version 1 code holds at most 15 visits, so at most 29 payload symbols plus the check, 30.
    if (version == ResultCodeVersion && values.size() + 1 > static_cast<std::size_t>(PayloadSymbols(MaxVisits) + 1))
        return Refused(WithArgs(Translate("SaveRun", "A result code of version 1 has %1 to %2 symbols; this one has %3."),
                                {std::to_string(shortest), std::to_string(PayloadSymbols(MaxVisits) + 1),
                                 std::to_string(values.size() + 1)}));
    const int head = version == ResultCodeVersion ? HeadBits : Head2Bits;
    // There must be enough bits for the head and one flower, so the head reads below stay inside
    // the bits.
    if (values.size() * SymbolBits < static_cast<std::size_t>(head + FlowerBits))
        return Refused(Translate("SaveRun", "The result code is too short for its version."));
    ResultCodeReading reading;
    reading.seed = reader.take(SeedBits);
    if (version == ResultCodeVersion2) {
        const auto settings = static_cast<uint32_t>(reader.take(SettingsBitCount));
        if (PatchRulesOnEvenLayout(settings))
            return Refused(Translate("FieldCode", PatchRulesOnEvenLayoutMessage.data()));
        // Settings bits that name no known experiment are taken as coming from a newer program.
        if (!ExperimentOfBits(settings, reading.rules))
            return Refused(Translate("SaveRun", "The result code is from a newer Flitta."));
    }
    const auto visits = static_cast<int>(reader.take(version == ResultCodeVersion ? VisitCountBits : VisitCount2Bits));
    if (visits == 0)
        return Refused(Translate("SaveRun", "The result code holds no visits."));
    // Only version 2 checks the count against its rules; version 1's four-bit field cannot exceed
    // 15.
    if (visits > reading.rules.visitsPerRun() && version == ResultCodeVersion2)
        return Refused(WithArgs(Translate("SaveRun", "The result code holds %1 visits; its meadow's runs have %2."),
                                {std::to_string(visits), std::to_string(reading.rules.visitsPerRun())}));
    // The length must match the count exactly. For example, two version 1 visits make 53 bits,
    // which is 11 symbols. This also keeps every flower read below inside the bits.
    if (static_cast<std::size_t>(PayloadSymbols(visits, static_cast<int>(version))) != values.size())
        return Refused(WithArgs(Translate("SaveRun", "The result code's length does not fit its %1 visits."), {std::to_string(visits)}));

    for (int i = 0; i < visits; ++i) {
        // Seven bits read back as 1 to 128, so 101 to 128 are refused here.
        const auto flower = static_cast<int32_t>(reader.take(FlowerBits)) + 1;
        if (flower > MaxFlowerNumber)
            return Refused(WithArgs(Translate("SaveRun", "Visit %1 names flower %2; a meadow has 100."),
                                    {std::to_string(i + 1), std::to_string(flower)}));
        // The message numbers visits from 1, so visits i and i + 1 name the repeated pair.
        if (!reading.flowers.empty() && reading.flowers.back() == flower)
            return Refused(WithArgs(Translate("SaveRun", "Visits %1 and %2 go to the same flower, which the game refuses."),
                                    {std::to_string(i), std::to_string(i + 1)}));
        reading.flowers.push_back(flower);
    }
    // The bits after the last flower are padding. One version 1 visit leaves 50 - 46 = 4 bits, and
    // they must all be zero.
    if (!reader.restIsZero())
        return Refused(Translate("SaveRun", "The result code's padding is not zero."));
    reading.ok = true;
    return reading;
}
