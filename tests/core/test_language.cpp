// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/language.h"

#include "core/classtable.h"
#include "core/conditions.h"
#include "core/fieldcode.h"
#include "core/lessonplan.h"
#include "core/logtext.h"
#include "core/patches.h"
#include "core/play.h"
#include "core/resultcode.h"
#include "core/routemeasures.h"
#include "core/runfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

TEST(Language, TagsFindTheShippedLanguageOrNothing)
{
    const struct {
        const char *tag;
        const char *code; // nullptr: none fits
    } cases[] = {
        {"de", "de"}, {"de-AT", "de"}, {"fr_FR.UTF-8", "fr"}, {"FR-ca", "fr"}, {"es-419", "es"},
        {"pt-BR", "pt_BR"}, {"pt_PT", "pt_BR"}, {"pt", "pt_BR"}, {"zh-CN", "zh_CN"}, {"zh-Hans-SG", "zh_CN"},
        {"zh", "zh_CN"}, {"zh-TW", nullptr}, {"zh-Hant", nullptr}, {"ar-EG", "ar"}, {"en-GB", "en"},
        {"C", nullptr}, {"", nullptr}, {"klingon", nullptr}, {"xx", nullptr}, {"de@euro", "de"},
    };
    for (const auto &each : cases) {
        const Language *found = MatchLanguage(each.tag);
        if (each.code) {
            ASSERT_NE(found, nullptr) << each.tag;
        }
        EXPECT_EQ(found ? found->code : std::string_view("none"), each.code ? std::string_view(each.code) : "none") << each.tag;
    }
    EXPECT_EQ(Languages().front().code, "en");
    EXPECT_TRUE(MatchLanguage("ar")->rightToLeft);
}

// Without a translator, Translate hands back the English text and fills every %n with the count,
// both of them in "%n visits, %n left". An installed translator's text is used as it is returned.
TEST(Language, WithoutTranslatorTextsStayEnglishAndCountsFillIn)
{
    // An empty function removes the translator, so this test starts from English whatever ran
    // before it.
    SetTranslator({});
    EXPECT_EQ(Translate("Log", "Total reward: "), "Total reward: ");
    EXPECT_EQ(Translate("Log", "%n visits, %n left", nullptr, 3), "3 visits, 3 left");
    SetTranslator([](const char *, const char *english, const char *, int) { return std::string("<") + english + ">"; });
    EXPECT_EQ(Translate("Log", "x"), "<x>");
    // Resetting again restores pass-through, so later tests do not inherit the bracketing lambda.
    SetTranslator({});
    EXPECT_EQ(Translate("Log", "x"), "x");
}

// WithArgs fills %1 to %9 in one left-to-right pass. Inserted values are not scanned again, so
// "%2" given as a value stays "%2". A placeholder without a value, and a % not followed by a
// digit, are left in place. Only one digit is read, so "%10" is %1 followed by a literal 0.
TEST(Language, PlaceholdersFillInOnePass)
{
    const struct {
        const char *text;
        std::initializer_list<std::string_view> values;
        const char *filled;
    } cases[] = {
        {"Line %1 reads %2.", {"3", "x"}, "Line 3 reads x."},
        {"%2 before %1", {"a", "b"}, "b before a"},
        {"%1 and %1", {"a"}, "a and a"},
        {"%1", {"%2"}, "%2"}, // a value's own placeholder stays
        {"%3 has no value, 100% stays, %", {"a"}, "%3 has no value, 100% stays, %"},
        {"%10", {"a"}, "a0"}, // one digit a placeholder, as the catalogues' texts use
    };
    for (const auto &each : cases)
        EXPECT_EQ(WithArgs(each.text, each.values), each.filled) << each.text;
}

namespace {

// What a text shows outside the bracketed entries: a word of three small letters there is
// a text that did not pass through the catalogue.
std::string Unbracketed(const std::string &text)
{
    // Both brackets are several bytes in UTF-8, so they are matched and skipped by their byte
    // length rather than one char at a time.
    const std::string open = "\u27e6", close = "\u27e7"; // entries nest where one fills another's placeholder
    std::string outside;
    int depth = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (text.compare(i, open.size(), open) == 0) {
            ++depth;
            i += open.size();
        } else if (text.compare(i, close.size(), close) == 0) {
            // Clamping at zero keeps a stray closing bracket from driving depth negative; a
            // negative depth would hide all the following text from the check.
            depth = std::max(depth - 1, 0);
            i += close.size();
        } else {
            if (depth == 0)
                outside += text[i];
            ++i;
        }
    }
    return outside;
}

// Counts consecutive ASCII lowercase bytes and resets on any other byte, including the bracket
// bytes. "Ab1cde" reaches a run of 3 at 'e', but "A: 3,0 %2" never gets past 1. Digits, capitals
// and punctuation left between entries therefore pass.
bool HasWord(const std::string &text)
{
    for (std::size_t run = 0, i = 0; i < text.size(); ++i) {
        run = text[i] >= 'a' && text[i] <= 'z' ? run + 1 : 0;
        if (run >= 3)
            return true;
    }
    return false;
}

} // namespace

// The translator wraps every entry it is asked for in brackets. Each text the core produces must
// then be empty of any lowercase word outside the brackets, which would be English that never
// reached Translate.
TEST(Language, CoreTextsAllPassThroughTheTranslator)
{
    SetTranslator([](const char *, const char *english, const char *, int count) {
        std::string text = std::string("\u27e6") + english + "\u27e7";
        // Only the first %n is filled, as with FixtureTranslator below.
        if (count >= 0 && text.find("%n") != std::string::npos)
            text.replace(text.find("%n"), 2, std::to_string(count));
        return text;
    });
    std::vector<std::string> texts;
    // Net gain, a clumped layout, depletion, gamble and need are all switched on, so the lines and
    // settings that depend on them can be among the texts checked.
    Experiment needy;
    needy.currency = Currency::NetGain;
    needy.layout = Layout::Patches6;
    needy.depletion = 1;
    needy.gamble = 1;
    needy.need = 1;
    needy.visits = 0;
    for (const std::string &line : RunSummaryLines(40, 20, 2, true, true, ","))
        texts.push_back(line);
    for (const std::string &line : ExperimentLines(needy, 40, 20, true))
        texts.push_back(line);
    texts.push_back(LogHeader(true));
    for (const SettingText &setting : ExperimentSettings(needy)) {
        texts.push_back(setting.label);
        texts.push_back(setting.value);
    }
    // A plan with no measures gives the text that asks for a prediction, so that wording is
    // checked as well.
    for (std::size_t i = 0; i < ReadyExperiments.size(); ++i) {
        texts.push_back(ExperimentName(ReadyExperiments[i].second));
        texts.push_back(LessonPlanText(LessonPlanOf(static_cast<int>(i), 1, {}, {}, ".")));
    }
    // Valid and malformed codes alike: whichever message a reading carries must have come through
    // the catalogue.
    for (const char *code : {"", "2000", "2000-001U", "@", "\x01", "ZZZZ-ZZZZ"})
        texts.push_back(DecodeFieldCode(code).message);
    for (const char *code : {"", "22", "2000-0000-0000-0000", "@"})
        texts.push_back(DecodeResultCode(code).message);
    for (const char *file : {"", "Flitta run\r\n", "Flitta run\r\nField\t2000-001T\r\n\r\n"})
        texts.push_back(ReadRunFile(file).reason);
    texts.push_back(ProofLine(nullptr, Currency::Ratio, "."));
    texts.push_back(ClassTableText(ClassResults{}, "."));
    for (std::size_t m = 0; m < MeasureCount; ++m)
        texts.push_back(MeasureMeaning(static_cast<Measure>(m)));
    texts.push_back(ConditionsToPredict(nullptr, Experiment{}).reason);
    for (const SettingChoices &setting : AllSettingChoices())
        for (const SettingChoice &choice : setting.choices)
            texts.push_back(choice.text);
    // The headings' words are pieces of one translated line: joined, they are that line again.
    std::string columns;
    for (const std::string &text : LogColumnTexts())
        columns += (columns.empty() ? "" : "\t") + text;
    texts.push_back(columns);
    // The texts are already built, so the translator can be cleared before checking without
    // changing them.
    SetTranslator({});
    for (const std::string &text : texts) {
        // An empty text would pass HasWord trivially, so each text must also be non-empty.
        EXPECT_FALSE(text.empty());
        EXPECT_FALSE(HasWord(Unbracketed(text))) << text;
    }
}

// The stop is the widest text plus LogColumnGap, rounded up to a whole pixel and never below 48.
// For example, 44.2 gives 49 and 54 gives 58. Negative and NaN widths fall back to 48.
TEST(Language, LogTabStopWidensOnlyForTextsThatDoNotFit)
{
    // English keeps the classic stop; a longer name (Margarida: 54 px) gets its width and the gap.
    const struct
    {
        double widest;
        double stop;
    } cases[] = {{0, 48}, {41.3, 48}, {48 - LogColumnGap, 48}, {44.2, 49}, {54, 58}, {50.1, 55}, {-3, 48}, {std::nan(""), 48}};
    for (const auto &c : cases)
        EXPECT_EQ(LogTabStop(c.widest), c.stop) << c.widest;
    SetTranslator({});
    // With no translator the column headings are the English words.
    const std::vector<std::string> english = LogColumnTexts();
    for (const char *text : {"Azalea", "Camel", "Visit #", "Flower", "Reward", "Cost", "Ratio"})
        EXPECT_NE(std::find(english.begin(), english.end(), text), english.end()) << text;
}

namespace {

// A translator that knows a few entries, by context, English and disambiguation, and
// records every plural entry it is asked for with its count.
struct FixtureTranslator
{
    // A null disambiguation is keyed as an empty third part, so "LessonPlan|x|" matches a call
    // without one.
    std::map<std::string, std::string> entries; // "context|english|disambiguation"
    // Each call with a count of zero or more is recorded with its English text, whether or not an
    // entry exists for it.
    std::vector<std::pair<std::string, int>> plurals;

    // The lambda captures this, so the fixture must outlive every Translate call made while it is
    // installed. Each test resets the translator before the fixture leaves scope.
    void use()
    {
        SetTranslator([this](const char *context, const char *english, const char *disambiguation, int count) {
            if (count >= 0)
                plurals.emplace_back(english, count);
            const auto found = entries.find(std::string(context) + '|' + english + '|' + (disambiguation ? disambiguation : ""));
            // An unknown entry falls back to its English text, as with no translator at all.
            std::string text = found == entries.end() ? std::string(english) : found->second;
            if (count >= 0 && text.find("%n") != std::string::npos)
                text.replace(text.find("%n"), 2, std::to_string(count));
            return text;
        });
    }
};

// Every measure of the route is v.
Measures All(double v)
{
    Measures measures;
    measures.fill(v);
    return measures;
}

} // namespace

TEST(Language, TheLessonPlansLabelInsideASentenceIsTheTranslatorsOwnForm)
{
    // English: the label as the table shows it, with a small first letter inside the sentence.
    SetTranslator({});
    for (std::size_t i = 0; i < ReadyExperiments.size(); ++i) {
        const LessonPlan plan = LessonPlanOf(static_cast<int>(i), 3, {All(1)}, {All(2)}, ".");
        ASSERT_FALSE(plan.figures.empty()) << i;
        std::string label = plan.figures.front().measure;
        // This assumes the table's label starts with an ASCII capital; lowering it gives the form
        // used mid-sentence in English.
        label.front() = static_cast<char>(label.front() - 'A' + 'a');
        EXPECT_NE(plan.expected.find("So theory expects " + label + " to be "), std::string::npos) << plan.expected;
    }

    // German keeps its noun's capital; the sentence's word order is the translator's.
    int flying = 0;
    // The search has no bound, so the name must be among ReadyExperiments.
    while (ReadyExperiments[static_cast<std::size_t>(flying)].name != "Does flying cost matter?")
        ++flying;
    FixtureTranslator german;
    // The German sentence drops %1 and %2 and reorders the rest, showing that a translation may
    // leave out placeholders. The "inside a sentence" entry keeps the noun's capital.
    german.entries = {
        {"LessonPlan|Distance flown per visit|", "Flugstrecke je Besuch"},
        {"LessonPlan|distance flown per visit|inside a sentence", "Flugstrecke je Besuch"},
        {"LessonPlan|Flitta worked out the best route there is on each meadow, and on the %1 meadows after each (seed %2 on). "
         "%3: %4 on A and %5 on B, on average. So theory expects %6 to be %7.|",
         "%3: %4 / %5. Die Theorie erwartet, dass %6 %7 ist."},
        {"LessonPlan|higher on meadow B than on meadow A|", "auf Wiese B h\u00F6her"},
    };
    german.use();
    // The comma separator turns the means into "1,0" and "2,0".
    const LessonPlan plan = LessonPlanOf(flying, 3, {All(1)}, {All(2)}, ",");
    SetTranslator({});
    EXPECT_EQ(plan.expected, "Flugstrecke je Besuch: 1,0 / 2,0. Die Theorie erwartet, dass Flugstrecke je Besuch auf Wiese B h\u00F6her ist.");
}

TEST(Language, PluralSentencesAreOneEntryWhoseFormTheLanguageChooses)
{
    const char *plural = "The marginal value theorem leaves a patch after %n visits; the best route stays %1 on average.";
    MvtAnswer mvt;
    const struct
    {
        int32_t visits;
        const char *english;
    } cases[] = {{1, "after 1 visit;"}, {2, "after 2 visits;"}, {11, "after 11 visits;"}, {0, nullptr}};
    for (const auto &c : cases) {
        mvt.visitsPerStay = c.visits;
        SetTranslator({});
        // The visit count is also passed as the best route's mean, so 3 prints as "3.0" through
        // %1.
        const std::string english = MvtComparison(mvt, c.visits, 15, ".");
        FixtureTranslator arabic;
        arabic.entries = {{std::string("Report|") + plural + "|", "(%n) %1"}};
        arabic.use();
        const std::string translated = MvtComparison(mvt, c.visits, 15, ".");
        SetTranslator({});
        if (!c.english) { // an even layout has no theorem's stay to tell
            EXPECT_EQ(english, "");
            EXPECT_EQ(translated, "");
            continue;
        }
        EXPECT_NE(english.find(c.english), std::string::npos) << english;
        // Every count asks the one plural entry, 1 too: Arabic has a form of its own for 2, Chinese one for all.
        EXPECT_EQ(arabic.plurals, (std::vector<std::pair<std::string, int>>{{plural, c.visits}}));
        // The fixture fills %n with the count, and MvtComparison fills %1 with the mean to one
        // decimal.
        EXPECT_EQ(translated, "(" + std::to_string(c.visits) + ") " + std::to_string(c.visits) + ".0");
    }
}

TEST(Language, SentencesJoinedFromPartsAreOneEntryWithTheTranslatorsPunctuation)
{
    FixtureTranslator chinese;
    chinese.entries = {
        {"Main|Visit # %1, Flower %2, Reward %3, Cost %4. Total Reward: %5, Total Cost: %6|the screen reader's line after a "
         "visit: the log's columns, then the totals",
         "\u7B2C%1\u6B21\uFF1A%2\uFF0C%3\uFF0C%4\u3002\u603B\uFF1A%5\uFF0C%6"},
        {"Main|%1. %2|the screen reader's line after a visit: what it said, then a closing line", "%1\u3002%2"},
        {"Log|Experiment:\t%1: %2|", "\u5B9E\u9A8C\uFF1A\t%2\uFF08%1\uFF09"},
    };
    chinese.use();
    // The first argument holds the log's tab-separated columns, which fill %1 to %4 of the one
    // sentence entry. The value "%2 stays" keeps its placeholder in the output, because filled
    // values are not scanned again.
    const std::string said = VisitAnnouncement("3\tDaisy\t8\t40", false, "20", "96", "", {"End of run.", "---", "%2 stays"});
    Experiment own;
    own.visits = 0;
    const std::vector<std::string> lines = ExperimentLines(own, 40, 20, false);
    SetTranslator({});
    EXPECT_EQ(said, "\u7B2C3\u6B21\uFF1ADaisy\uFF0C8\uFF0C40\u3002\u603B\uFF1A20\uFF0C96\u3002End of run.\u3002%2 stays");
    ASSERT_FALSE(lines.empty());
    // The Chinese entry puts the summary (%2) before the name (%1), and the code must follow that
    // order.
    EXPECT_EQ(lines.front(), "\u5B9E\u9A8C\uFF1A\t" + ExperimentSummary(own) + "\uFF08" + ExperimentName(own) + "\uFF09");

    // A line shorter than the log's columns leaves their places empty rather than a placeholder.
    EXPECT_EQ(VisitAnnouncement("3\tDaisy", true, "0", "5", "0.000", {}),
              "Visit # 3, Flower Daisy, Reward , Cost , Ratio . Total Reward: 0, Total Cost: 5, Ratio: 0.000");
}
