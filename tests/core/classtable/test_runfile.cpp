// SPDX-License-Identifier: GPL-3.0-or-later
// Run files: what is saved reads back as the same run, recomputed; a figure edited by
// hand is a mismatch; anything else is refused with a reason.
#include "tests/core/classtable/playedrun.h"

#include "core/classtable.h"
#include "core/language.h"
#include "core/patches.h"
#include "core/resultcode.h"
#include "core/runfile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A fixed seed, so every test replays the same meadow; other meadows come from it by an offset,
// such as the visit count or Seed + 1.
constexpr uint32_t Seed = 20261215;
// Quotes, a tab, and letters from three scripts.
const std::string OddName = "Zo\xC3\xAB \"Bee\"\tO'Neill \xE6\x9D\x8E\xE5\xB0\x8F\xE8\x8A\xB1 \xD0\x90\xD0\xBD\xD1\x8F";

// Seed and flowers are taken from the played run, so the Field and Result code lines that
// ComposeRunFile writes agree with the log. The saved and version texts are fixed because the
// tests compare them word for word.
RunFileHeader HeaderFor(const PlayedRun &run, const std::string &player = "Ana")
{
    RunFileHeader header;
    header.seed = run.seed;
    header.player = player;
    header.saved = "2026-12-15T09:30:00";
    header.version = "1.4.2";
    header.flowers = run.flowers;
    return header;
}

// Empty on purpose: it gives the run-file tests one suite name and holds no state between them.
class RunFileTest : public ::testing::Test
{
protected:
};

// The expected layout is six labelled lines, each a label and a value split by a tab and ended by
// CRLF, then one empty line, then the log text unchanged.
TEST_F(RunFileTest, SavedRunStartsWithItsLabelledLines)
{
    const PlayedRun run = PlayRun(Seed, SomeRoute(Seed, 15));
    // OddName is saved as the player, so the Player line holds its stored form rather than the raw
    // bytes.
    const std::string text = ComposeRunFile(HeaderFor(run, OddName), run.logText);
    const std::string expectedHead = "Flitta run\r\nField\t" + EncodeFieldCode(Seed) + "\r\nPlayer\t"
        + StoredPlayerName(OddName) + "\r\nSaved\t2026-12-15T09:30:00\r\nVersion\t1.4.2\r\nResult code\t"
        + EncodeResultCode(Seed, run.flowers) + "\r\n\r\n";
    EXPECT_EQ(text, expectedHead + run.logText);
    // A tab in the stored name would be read as a second separator on the Player line, so the
    // stored form must hold none.
    EXPECT_EQ(StoredPlayerName(OddName).find('\t'), std::string::npos);
}

TEST_F(RunFileTest, SavedRunReadsBackAsTheGamePlayedIt)
{
    struct Case
    {
        std::size_t visits;
        PlaySettings settings;
        std::string separator;
    };
    // The cases cross 15, 7 and 1 visits with each pair of settings flags and both separators; the
    // 1-visit case is the smallest run a file can hold.
    const Case cases[] = {
        {15, {true, true}, "."},  {15, {true, true}, ","},   {15, {false, true}, "."},
        {15, {true, false}, ","}, {15, {false, false}, "."}, {7, {true, true}, ","},
        {1, {false, true}, "."},
    };
    for (const Case &c : cases) {
        PlaySettings settings = c.settings;
        settings.separator = c.separator;
        // The seed is offset by the visit count, so each length plays its own meadow; for example,
        // the 7-visit case plays Seed + 7.
        const PlayedRun run = PlayRun(Seed + static_cast<uint32_t>(c.visits), SomeRoute(Seed + static_cast<uint32_t>(c.visits), c.visits), settings);
        const std::string file = ComposeRunFile(HeaderFor(run, OddName), run.logText);
        // The reader takes whatever separator the writing machine used.
        const RunReading reading = ReadRunFile(file);
        // On failure, the whole composed file is printed, which shows the separator and settings
        // that were in play.
        SCOPED_TRACE(file);
        EXPECT_EQ(reading.status, RunStatus::Ok) << reading.reason;
        // A successful reading carries an empty reason, so callers can treat any non-empty reason
        // as a problem.
        EXPECT_EQ(reading.reason, "");
        EXPECT_EQ(reading.seed, run.seed);
        EXPECT_EQ(reading.flowers, run.flowers);
        EXPECT_EQ(reading.player, StoredPlayerName(OddName));
        EXPECT_EQ(reading.saved, "2026-12-15T09:30:00");
        // The reading's figures are recomputed from the route and compared with the figures the
        // game itself totalled while it played.
        EXPECT_EQ(reading.reward, static_cast<int64_t>(run.totalReward));
        EXPECT_EQ(reading.cost, static_cast<int64_t>(run.totalCost));
    }
}

// Only the first occurrence is replaced. If `from` is absent, a failure naming it is recorded and
// the text comes back unchanged, so an edit that silently misses its target cannot pass as a
// tested case.
std::string Replaced(std::string text, const std::string &from, const std::string &to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

TEST_F(RunFileTest, HandEditedFiguresAreMismatches)
{
    const PlayedRun run = PlayRun(Seed, SomeRoute(Seed, 15));
    const std::string file = ComposeRunFile(HeaderFor(run), run.logText);
    const std::string reward = WholeText(run.totalReward);
    const std::string cost = WholeText(run.totalCost);
    // The text runs from just after the CRLF before "1\t" (+2 skips the CRLF) up to the CRLF
    // before "2\t": the whole first visit line, without its line ending.
    const std::string firstVisit = file.substr(file.find("\r\n1\t") + 2, file.find("\r\n2\t") - file.find("\r\n1\t") - 2);

    // There are seven hand edits: reward +10, cost −100, a 9 put before the run ratio, the first
    // visit's last field set to 0.999, the second character of that field turned into x, the first
    // visit line deleted, and a 16th visit appended.
    const std::string edits[] = {
        Replaced(file, "Total Reward:\t" + reward, "Total Reward:\t" + std::to_string(static_cast<int>(run.totalReward) + 10)),
        Replaced(file, "Total Cost  :\t" + cost, "Total Cost  :\t" + std::to_string(static_cast<int>(run.totalCost) - 100)),
        Replaced(file, "Total Reward/Cost:\t", "Total Reward/Cost:\t9"),
        Replaced(file, firstVisit, firstVisit.substr(0, firstVisit.rfind('\t')) + "\t0.999"),
        Replaced(file, firstVisit, firstVisit.substr(0, firstVisit.rfind('\t') + 2) + "x" + firstVisit.substr(firstVisit.rfind('\t') + 3)),
        Replaced(file, firstVisit + "\r\n", ""),
        file + "16\tRose\t7\t20\t0.350\r\n",
    };
    for (const std::string &edited : edits) {
        const RunReading reading = ReadRunFile(edited);
        EXPECT_EQ(reading.status, RunStatus::Mismatch) << edited;
        // Every mismatch must say why; an empty reason is kept for Ok.
        EXPECT_FALSE(reading.reason.empty());
        // The figures given are the route's, not the file's.
        EXPECT_EQ(reading.reward, static_cast<int64_t>(run.totalReward));
        EXPECT_EQ(reading.cost, static_cast<int64_t>(run.totalCost));
    }
}

// A stand-in for a catalogue: every word of the core's texts changed, the numbers kept.
Translator Speaking(std::string tag)
{
    // The tag is put before the English text. When count is 0 or more, the first "%n" is replaced
    // by the number; for example, "Lu " with "%n visits" and 3 gives "Lu 3 visits". A counted text
    // must contain "%n", or std::string::replace throws std::out_of_range.
    return [tag](const char *, const char *english, const char *, int count) {
        std::string text = tag + english;
        if (count >= 0)
            text.replace(text.find("%n"), 2, std::to_string(count));
        return text;
    };
}

// The file is saved under one translator and a comma separator, then read with no translator, with
// another one and with the saving one. Reading and the class table must not depend on the reader's
// language.
TEST_F(RunFileTest, FileSavedInOneLanguageReadsInEveryOther)
{
    const std::vector<int32_t> route = SomeRoute(Seed, 15);
    SetTranslator(Speaking("Gespeichert "));
    PlaySettings german;
    german.separator = ",";
    const PlayedRun run = PlayRun(Seed, route, german);
    const std::string file = ComposeRunFile(HeaderFor(run), run.logText);
    // This proves the translator really reached the saved totals; otherwise the test would only be
    // reading English.
    ASSERT_NE(file.find("Gespeichert Total Reward:\t"), std::string::npos);
    // Words edited by hand are words too: only the figures are the run's.
    const std::string reworded = Replaced(file, "End of run.", "Ende.");

    // Each entry holds the class-table rows as produced under one reader language, for comparison
    // at the end.
    std::vector<std::vector<std::string>> tables;
    for (const char *reader : {"", "Lu ", "Gespeichert "}) {
        // An empty tag (first character '\0') selects the default-constructed Translator, that is,
        // plain English.
        SetTranslator(*reader ? Speaking(reader) : Translator());
        for (const std::string &text : {file, reworded}) {
            const RunReading reading = ReadRunFile(text);
            EXPECT_EQ(reading.status, RunStatus::Ok) << reader << reading.reason;
            EXPECT_EQ(reading.reward, static_cast<int64_t>(run.totalReward));
            EXPECT_EQ(reading.cost, static_cast<int64_t>(run.totalCost));
        }
        // A figure changed is found in any language.
        const std::string firstVisit = file.substr(file.find("\r\n1\t") + 2, file.find("\r\n2\t") - file.find("\r\n1\t") - 2);
        // The comma matches the file's separator, so the edit tests the figure itself and not its
        // format.
        EXPECT_EQ(ReadRunFile(Replaced(file, firstVisit, firstVisit.substr(0, firstVisit.rfind('\t')) + "\t0,999")).status,
                  RunStatus::Mismatch);
        // Each row is flattened into one string of field, player, visits, reward, cost and status,
        // so whole tables compare with a single equality.
        ClassResults results;
        AddRunText(results, "ana.txt", file);
        std::vector<std::string> figures;
        for (const ClassRow &row : ClassRows(results))
            figures.push_back(row.field + " " + row.player + " " + std::to_string(row.visits) + " "
                              + std::to_string(row.reward) + " " + std::to_string(row.cost) + " "
                              + std::to_string(static_cast<int>(row.status)));
        tables.push_back(figures);
    }
    // The translator is global, so it is reset here to keep it from leaking into later tests.
    SetTranslator({});
    // The class table is identical whatever language it was read in.
    EXPECT_EQ(tables[1], tables[0]);
    EXPECT_EQ(tables[2], tables[0]);
}

TEST_F(RunFileTest, UnreadableFilesAreRefusedWithAReason)
{
    const PlayedRun run = PlayRun(Seed, SomeRoute(Seed, 3));
    const std::string file = ComposeRunFile(HeaderFor(run), run.logText);
    // The result code is used below in two ways: cut to its first 12 characters, and removed
    // altogether.
    const std::string code = EncodeResultCode(Seed, run.flowers);
    struct Case
    {
        std::string bytes;
        std::string reasonPart;
    };
    // Each case pairs bad bytes with a phrase the reason must contain. The explicit length 15
    // keeps the "\0\1\2" bytes after the 12 characters of "Flitta run\r\n", which a C-string
    // literal would cut off at the NUL.
    const Case cases[] = {
        {"", "not a Flitta run file"},
        {"Visit #\tFlower\r\n", "not a Flitta run file"},
        {std::string("Flitta run\r\n\0\1\2", 15), "not a text file"},
        {"Flitta run\r\nPlayer\t\xFF\r\n", "not a text file"},
        {std::string(RunFileSizeLimit + 1, 'a'), "larger"},
        {Replaced(file, "Field\t", "Feld\t"), "no Field line"},
        {Replaced(file, "Result code\t", "Result\t"), "no Result code line"},
        {Replaced(file, "Field\t" + EncodeFieldCode(Seed), "Field\t" + EncodeFieldCode(Seed + 1)), "different meadows"},
        {Replaced(file, "Field\t" + EncodeFieldCode(Seed), "Field\tXXXX-XXXX"), "Field code:"},
        {Replaced(file, code, code.substr(0, 12)), "Result code:"},
        {Replaced(file, code, ""), "no visits"},
        {Replaced(file, "Player\tAna", "Player Ana"), "no label"},
        {Replaced(file, "Player\tAna", "Player\tAna\r\nPlayer\tBen"), "twice"},
        {Replaced(file, "\r\n\r\n", "\r\n"), "empty line"},
        // The header's words are the saver's language: its columns and no number make it one.
        {Replaced(file, "Visit #\tFlower", "Visit #\tFlower\tBee"), "header"},
        {Replaced(file, "Visit #\tFlower", "Visit 1\tFlower"), "header"},
    };
    for (const Case &c : cases) {
        const RunReading reading = ReadRunFile(c.bytes);
        EXPECT_EQ(reading.status, RunStatus::Refused) << c.bytes.substr(0, 300);
        EXPECT_NE(reading.reason.find(c.reasonPart), std::string::npos) << reading.reason;
        // Tabs separate label from value throughout the format, and no reason may contain one
        // either.
        EXPECT_EQ(reading.reason.find('\t'), std::string::npos);
    }
}

// Harmless leftovers that the reader accepts are a UTF-8 byte order mark, LF-only line ends,
// trailing empty lines, an unknown extra label and a non-ASCII decimal separator.
TEST_F(RunFileTest, EditorLeftoversAreAccepted)
{
    const PlayedRun run = PlayRun(Seed, SomeRoute(Seed, 15));
    const std::string file = ComposeRunFile(HeaderFor(run), run.logText);
    std::string unixEnds = file;
    // Removing every CR turns each CRLF into a bare LF.
    std::erase(unixEnds, '\r');
    const std::string variants[] = {
        "\xEF\xBB\xBF" + file,
        unixEnds,
        file + "\r\n\r\n",
        Replaced(file, "Version\t", "Class\t7b\r\nVersion\t"),
        // The Arabic decimal separator.
        Replaced(file, "Total Reward/Cost:\t0.", "Total Reward/Cost:\t0\xD9\xAB"),
    };
    for (const std::string &variant : variants) {
        const RunReading reading = ReadRunFile(variant);
        EXPECT_EQ(reading.status, RunStatus::Ok) << reading.reason;
    }
}

// A result code alone is read with no file text, so the reading reports fromFile false but still
// recomputes the field and the totals.
TEST_F(RunFileTest, ResultCodeAloneIsRecomputed)
{
    const PlayedRun run = PlayRun(Seed, SomeRoute(Seed, 15));
    const RunReading reading = ReadResultCode(EncodeResultCode(Seed, run.flowers));
    EXPECT_EQ(reading.status, RunStatus::Ok);
    EXPECT_FALSE(reading.fromFile);
    EXPECT_EQ(reading.fieldCode, EncodeFieldCode(Seed));
    EXPECT_EQ(reading.reward, static_cast<int64_t>(run.totalReward));
    EXPECT_EQ(reading.cost, static_cast<int64_t>(run.totalCost));
    EXPECT_EQ(ReadResultCode("ABC").status, RunStatus::Refused);
}

} // namespace

namespace {

// Every leg ratio and run ratio the game can form (rewards up to 150, costs up to 3000)
// gives the log's own text.
TEST_F(RunFileTest, PointRatioTextIsTheLogsRatioFormat)
{
    // This is an exhaustive sweep of 151 rewards × 2988 costs, about 451,000 ratios. ASSERT stops
    // at the first difference instead of reporting thousands.
    for (int reward = 0; reward <= 150; ++reward) {
        for (int cost = 13; cost <= 3000; ++cost) {
            // The quotient is taken in long double and then narrowed to float, giving the float
            // value that is passed to both formatters.
            const auto ratio = static_cast<float>(static_cast<long double>(reward) / cost);
            ASSERT_EQ(PointRatioText(ratio), FormatRatio(ratio, ".")) << reward << "/" << cost;
        }
    }
    // These values sit either side of a half in the third decimal place, plus 0 and larger
    // magnitudes; 0.99999 checks rounding up to 1.
    for (const float value : {0.0f, 0.0004f, 0.0005f, 0.9994f, 0.9995f, 0.99999f, 1.0f, 12.3456f, 1234.5f})
        EXPECT_EQ(PointRatioText(value), FormatRatio(value, ".")) << value;
}

} // namespace


TEST_F(RunFileTest, ADepletedRunIsRecomputedUnderItsRulesAndAFullRewardWrittenInIsAMismatch)
{
    // Five visits in each of three patches, the last of each a revisit: later first visits in a
    // patch pay less than their flower's reward.
    const FieldId field{Seed, ReadyExperiments[7].second}; // runs dry by 1/2, travel 100
    // The meadow is needed later for the second visit's name and full reward.
    const Meadow meadow = MeadowOf(field);
    std::vector<int32_t> route;
    // For each of patches 0–2, up to four pressable flowers of that patch are taken and mates[1]
    // is visited again. This gives 15 visits and needs at least two pressable flowers in every
    // patch.
    for (int32_t patch = 0; patch < 3; ++patch) {
        std::vector<int32_t> mates;
        for (const int32_t k : PressableFlowers(field))
            if (PatchOfFlower(field.rules, k) == patch && mates.size() < 4)
                mates.push_back(k);
        route.insert(route.end(), mates.begin(), mates.end());
        route.push_back(mates[1]);
    }
    const PlayedRun run = PlayRun(field, route);
    RunFileHeader header = HeaderFor(run);
    // The header carries the experiment's rules, so reading recomputes under depletion; the
    // field() check confirms the rules survived the round trip.
    header.rules = field.rules;
    const std::string file = ComposeRunFile(header, run.logText);
    const RunReading reading = ReadRunFile(file);
    ASSERT_EQ(reading.status, RunStatus::Ok) << reading.reason;
    EXPECT_EQ(reading.field(), field);
    EXPECT_EQ(reading.reward, static_cast<int64_t>(run.totalReward));
    EXPECT_EQ(reading.cost, static_cast<int64_t>(run.totalCost));

    // The second visit of the first patch paid half its flower's reward; the full one is wrong.
    const flower &second = meadow[route[1]];
    // A visit line starts with its number and the flower's name, both tab-separated; the figure
    // after the name is the reward paid.
    const std::string line = "\r\n2\t" + std::string(second.name()) + "\t";
    const std::size_t at = file.find(line);
    ASSERT_NE(at, std::string::npos);
    // The ASSERT checks that the file really holds the depleted figure before it is overwritten,
    // so the edit changes what was paid.
    const std::string paid = std::to_string(DepletedReward(second.reward, {1, 2}, 1)) + "\t";
    ASSERT_EQ(file.substr(at + line.size(), paid.size()), paid);
    std::string edited = file;
    // Writing in the flower's full reward must be caught, and the reason must name what the route
    // gives.
    edited.replace(at + line.size(), paid.size(), std::to_string(second.reward) + "\t");
    const RunReading refused = ReadRunFile(edited);
    EXPECT_EQ(refused.status, RunStatus::Mismatch);
    EXPECT_NE(refused.reason.find("the route gives"), std::string::npos) << refused.reason;
}
