// SPDX-License-Identifier: GPL-3.0-or-later
// The class table: a small class collated into one table, and flitta-routes collate's
// output for it.
#include "tests/core/classtable/classfixture.h"

#include "app/routescli/collate.h"
#include "desktop/classfiles.h"

#include <gtest/gtest.h>

#include <sstream>

#include <sys/stat.h>

namespace {

TEST_F(ClassFixture, ClassIsCollatedIntoOneTable)
{
    ClassResults results;
    AddRunPath(results, m_folder);
    AddRunPath(results, m_folder / "gone.txt");
    EXPECT_EQ(AddResultCodes(results, "pasted", m_codes), 3u);
    SolveFieldsOptions options;
    options.threads = 2;
    SolveFields(results, options);

    ASSERT_EQ(results.fieldOrder.size(), 2u);
    EXPECT_EQ(results.fieldOrder[0].seed, FieldA);
    for (const auto &[seed, field] : results.fields) {
        EXPECT_TRUE(field.solved);
        EXPECT_TRUE(field.best.proven);
    }

    const std::vector<ClassRow> rows = ClassRows(results);
    // Runs in the order added (the folder's files by name), then four foragers per field.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Ana", "ok"}, {"Ben", "ok"}, {"Ben", "duplicate"}, {"Cleo", "mismatch"}, {"Dan", "incomplete"},
        {"Eva", "ok"}, {"", "The file is not a text file. (" + (m_folder / "notes.bin").string() + ")"},
        {"", "The file cannot be found. (" + (m_folder / "gone.txt").string() + ")"},
        {"Finn", "ok"}, {"", "ok"}, {"", "The check symbol does not match: a symbol is mistyped. (pasted, line 5)"},
    };
    ASSERT_EQ(rows.size(), expected.size() + 8);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(rows[i].player, expected[i].first) << i;
        EXPECT_EQ(StatusText(rows[i]), expected[i].second) << i;
        EXPECT_EQ(rows[i].rank > 0, rows[i].status == RowStatus::Ok) << i;
        EXPECT_FALSE(rows[i].forager()) << i;
    }
    const std::string foragers[] = {"nearest", "greedy", "richest", "best"};
    for (std::size_t i = 0; i < 8; ++i) {
        const ClassRow &row = rows[expected.size() + i];
        EXPECT_EQ(StatusText(row), foragers[i % 4]);
        EXPECT_TRUE(row.forager());
        EXPECT_EQ(row.field, EncodeFieldCode(i < 4 ? FieldA : FieldB));
        EXPECT_EQ(row.visits, 15u);
    }
    // Eva's file and the pasted code of her route tie on field B.
    EXPECT_EQ(rows[5].rank, rows[9].rank);
    EXPECT_EQ(rows[5].rank, 1);
    EXPECT_EQ(rows[8].rank, CompareRatios(rows[8].reward, rows[8].cost, rows[5].reward, rows[5].cost) > 0 ? 1 : 3);
    // No run beats the proven best route of its field.
    for (const ClassRow &row : rows) {
        if (row.hasBest) {
            EXPECT_LE(CompareRatios(row.reward, row.cost, row.bestReward, row.bestCost), 0);
        }
    }
}

TEST_F(ClassFixture, CollateCommandPrintsTheClassTable)
{
    std::istringstream in(m_codes);
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunCollate({m_folder.string(), "-"}, ",", in, out, err);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(err.str(), "");
    // Ratios with four decimals (half up) and % of the best with one (down), both with this
    // machine's separator; the runs are poor on purpose, the foragers' rows show what the
    // meadow allows.
    const std::string expected
        = "field\tplayer\tvisits\treward\tcost\tratio\tbest\trank\tstatus\r\n"
          "2000-12Q9\tAna\t15\t62\t2895\t0,0214\t8,8\t2\tok\r\n"
          "2000-12Q9\tBen\t15\t70\t2812\t0,0249\t10,3\t1\tok\r\n"
          "2000-12Q9\tBen\t15\t70\t2812\t0,0249\t\t\tduplicate\r\n"
          "2000-12Q9\tCleo\t15\t54\t3447\t0,0157\t\t\tmismatch\r\n"
          "2000-12Q9\tDan\t5\t6\t754\t0,0080\t\t\tincomplete\r\n"
          "2000-25EQ\tEva\t15\t62\t3299\t0,0188\t7,5\t1\tok\r\n"
          "\t\t\t\t\t\t\t\tThe file is not a text file. (DIR/notes.bin)\r\n"
          "2000-25EQ\tFinn\t15\t51\t3004\t0,0170\t6,8\t3\tok\r\n"
          "2000-25EQ\t\t15\t62\t3299\t0,0188\t7,5\t1\tok\r\n"
          "\t\t\t\t\t\t\t\tThe check symbol does not match: a symbol is mistyped. (standard input, line 5)\r\n"
          "2000-12Q9\t\t15\t76\t451\t0,1685\t69,9\t\tnearest\r\n"
          "2000-12Q9\t\t15\t120\t610\t0,1967\t81,6\t\tgreedy\r\n"
          "2000-12Q9\t\t15\t150\t1140\t0,1316\t54,6\t\trichest\r\n"
          "2000-12Q9\t\t15\t112\t465\t0,2409\t100,0\t\tbest\r\n"
          "2000-25EQ\t\t15\t76\t457\t0,1663\t66,6\t\tnearest\r\n"
          "2000-25EQ\t\t15\t128\t654\t0,1957\t78,4\t\tgreedy\r\n"
          "2000-25EQ\t\t15\t150\t1152\t0,1302\t52,1\t\trichest\r\n"
          "2000-25EQ\t\t15\t116\t465\t0,2495\t100,0\t\tbest\r\n";
    EXPECT_EQ(withoutFolder(out.str()), expected);
}

// One rule for "% of the best" everywhere: one decimal, rounded down on the exact
// fraction, so only a route as good as the best shows 100.0.
TEST(PercentOfBest, OneDecimalRoundedDown)
{
    struct Case
    {
        int64_t reward, cost, bestReward, bestCost;
        std::string separator, text;
    };
    const std::vector<Case> cases{
        {112, 465, 112, 465, ".", "100.0"},
        {224, 930, 112, 465, ".", "100.0"}, // the same ratio from other figures
        {9996, 10000, 1, 1, ".", "99.9"},   // 99.96 is not the best
        {1, 3, 1, 1, ",", "33,3"},
        {2, 3, 1, 1, ",", "66,6"},          // 66.67 rounds down
        {0, 40, 112, 465, ".", "0.0"},
        {150, 1140, 112, 465, ".", "54.6"},
        {5, 0, 112, 465, ".", ""},
        {5, 20, 0, 465, ".", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PercentOfBestText(c.reward, c.cost, c.bestReward, c.bestCost, c.separator), c.text)
            << c.reward << "/" << c.cost << " against " << c.bestReward << "/" << c.bestCost;
}

// The charts count a run by its ratio, or by its net gain where the field is judged so, and
// write the value rounded half away from zero (a tie of the fourth decimal included).
TEST(RunValue, RatioOrNetGainAndItsText)
{
    struct Case
    {
        Currency currency;
        int64_t reward, cost;
        const char *separator, *text;
    };
    const Case cases[] = {
        {Currency::Ratio, 112, 465, ".", "0.2409"},
        {Currency::Ratio, 1, 32, ",", "0,0313"},   // 0.03125 exactly: a tie, rounded up
        {Currency::Ratio, 3, 32, ".", "0.0938"},   // 0.09375, a tie with an odd last digit
        {Currency::Ratio, 1, 160, ".", "0.0063"},  // 0.00625 is no tie as a double: above it
        {Currency::Ratio, 5, 0, ".", "0.0000"},    // no cost counts as 0
        {Currency::Ratio, 640, 37, ".", "17.2973"},
        {Currency::NetGain, 112, 465, ".", "-353"},
        {Currency::NetGain, 17, 40017, ",", "-40000"}, // no group separator
        {Currency::NetGain, 640, 37, ".", "603"},
        {Currency::NetGain, 5, 5, ".", "0"},
    };
    for (const Case &c : cases) {
        const double value = RunValue(c.currency, c.reward, c.cost);
        EXPECT_EQ(RunValueText(c.currency, value, c.separator), c.text) << c.reward << "/" << c.cost;
    }
    // A median of net gains falls half-way between two whole numbers.
    EXPECT_EQ(RunValueText(Currency::NetGain, 10.5, "."), "11");
    EXPECT_EQ(RunValueText(Currency::NetGain, -10.5, "."), "-11");
    EXPECT_EQ(RunValueText(Currency::NetGain, -0.5, "."), "-1");
    EXPECT_EQ(RunValueText(Currency::NetGain, 12.5, "."), "13");
}

TEST(RunValue, MedianIsTheMiddleOrTheMeanOfTheTwoMiddleOnes)
{
    EXPECT_EQ(MedianOf({}), 0);
    EXPECT_EQ(MedianOf({3}), 3);
    EXPECT_EQ(MedianOf({9, -2, 4}), 4);
    EXPECT_EQ(MedianOf({10, -3, 11, 40}), 10.5);
    EXPECT_EQ(MedianOf({0.25, 0.5}), 0.375);
}

// A bound is rounded up, so its text never claims less than the bound: 3.1411 shows 3.142.
TEST(ProofLine, TheBoundIsRoundedUpAndSaysWhatItBounds)
{
    struct Case
    {
        int64_t p, q;
        const char *separator, *text;
    };
    const Case bounds[] = {
        {3, 2, ".", "1.500"},        {31411, 10000, ",", "3,142"}, {2000, 1000, ".", "2.000"},
        {1, 3, ".", "0.334"},        {7, 1000000, ".", "0.001"},  {0, 5, ".", "0.000"},
        {12345, 1, ".", "12345.000"}, {5, 0, ".", ""},
    };
    for (const Case &c : bounds)
        EXPECT_EQ(BoundText(c.p, c.q, c.separator), c.text) << c.p << "/" << c.q;

    BestRoute best;
    best.boundReward = 31411;
    best.boundCost = 10000;
    best.boundNetGain = -12;
    EXPECT_EQ(ProofLine(nullptr, Currency::Ratio, "."), "working...");
    EXPECT_EQ(ProofLine(&best, Currency::Ratio, ","), "Best found; no route beats 3,142");
    EXPECT_EQ(ProofLine(&best, Currency::NetGain, ","), "Best found; no route's net gain exceeds -12");
    best.proven = true;
    for (const Currency currency : {Currency::Ratio, Currency::NetGain})
        EXPECT_EQ(ProofLine(&best, currency, "."), "Best route proven");
}

// The text before a pasted code on its line names the player, as a teacher pastes it from
// a form or a chat; the same route under two names is two players' runs.
TEST(PastedCodes, TextBeforeTheCodeIsThePlayersName)
{
    const std::string code = EncodeResultCode(FieldA, SomeRoute(FieldA, 15, 7));
    std::string typo = code;
    typo[3] = typo[3] == 'Z' ? 'Y' : 'Z';
    struct Case
    {
        std::string line, player;
        RowStatus status;
    };
    const std::vector<Case> cases{
        {code, "", RowStatus::Ok},
        {"Ann: " + code, "Ann", RowStatus::Ok},
        {"  \tAnn Lee :\t" + code + ", handed in late", "Ann Lee", RowStatus::Ok},
        {"Ann:" + code, "Ann", RowStatus::Ok},
        {"Ann:: " + code, "Ann:", RowStatus::Ok},              // one trailing colon only
        {"12:30 Ann: " + code, "12:30 Ann", RowStatus::Ok},   // everything before the code
        {": " + code, "", RowStatus::Ok},
        {"Ann: " + typo, "Ann", RowStatus::Refused},          // a refused code keeps its sender
        {"Ann: " + typo + " " + code, "Ann: " + typo, RowStatus::Ok}, // the code that reads
    };
    for (const Case &c : cases) {
        ClassResults results;
        ASSERT_EQ(AddResultCodes(results, "pasted", c.line + "\r\n"), 1u) << c.line;
        const std::vector<ClassRow> rows = ClassRows(results);
        ASSERT_FALSE(rows.empty()) << c.line;
        EXPECT_EQ(rows[0].player, c.player) << c.line;
        EXPECT_EQ(rows[0].status, c.status) << c.line;
    }

    ClassResults results;
    AddResultCodes(results, "pasted", "Ann: " + code + "\nBen: " + code + "\nAnn " + code + "\n");
    std::vector<std::string> statuses;
    for (const ClassRow &row : ClassRows(results))
        if (!row.forager())
            statuses.push_back(row.player + " " + StatusText(row));
    EXPECT_EQ(statuses, (std::vector<std::string>{"Ann ok", "Ben ok", "Ann duplicate"}));
}

TEST(CollateCommand, RefusesUsageErrors)
{
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunCollate({}, ".", in, out, err), 2);
    EXPECT_EQ(RunCollate({"--time-limit", "soon", "x.txt"}, ".", in, out, err), 2);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find("Usage: flitta-routes collate"), std::string::npos);
}

} // namespace

namespace {

// Whatever cannot be read becomes a row with its reason, and the rest is still read.
TEST_F(ClassFixture, UnreadableEntriesBecomeRowsAndTheRestIsRead)
{
    const std::filesystem::path odd = m_folder / "odd";
    std::filesystem::create_directories(odd / "inner");
    std::filesystem::copy_file(m_folder / "ana.txt", odd / "ana.txt");
    // A sparse 100 MB file: refused by its size, never read into memory.
    std::ofstream(odd / "huge.txt").close();
    std::filesystem::resize_file(odd / "huge.txt", 100u * 1024 * 1024);
    ASSERT_EQ(::mkfifo((odd / "pipe").c_str(), 0600), 0);

    ClassResults results;
    AddRunPath(results, odd);
    AddRunPath(results, odd / "gone.txt");
    std::vector<std::string> statuses;
    for (const ClassRow &row : ClassRows(results))
        if (!row.forager())
            statuses.push_back(withoutFolder(StatusText(row)));
    const std::vector<std::string> expected = {
        "ok",
        "The file is larger than a run file can be. (DIR/odd/huge.txt)",
        "This is not a file. (DIR/odd/pipe)",
        "The file cannot be found. (DIR/odd/gone.txt)",
    };
    EXPECT_EQ(statuses, expected);
}

} // namespace
