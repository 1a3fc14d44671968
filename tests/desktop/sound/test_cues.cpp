// SPDX-License-Identifier: GPL-3.0-or-later
// When the opening, random and end-of-run cues play, and what the random cue draws.
#include "tests/desktop/sound/soundfixture.h"

#include <cstdint>
#include <map>

namespace {

// A seed whose first real draw brings a random cue, and the cue (1 to 5) it then picks.
struct Hit
{
    uint32_t seed;
    int cue;
};

// Tries seeds upward from `from` until the first real draw falls below 0.01, the one-in-a-hundred
// hit. It then takes the second draw, turned from random(RandomCueCount)'s range into a 1-based
// index into RandomCues. The loop ends only when such a seed is found.
Hit findHit(uint32_t from)
{
    RandomGenerator generator;
    for (uint32_t seed = from;; ++seed) {
        generator.seed(seed);
        if (generator.randomReal() < 0.01)
            return {seed, generator.random(RandomCueCount) + 1};
    }
}

// The cue step of a landing under the flags as they are now: the booking's cues (the play
// draws the random one from the game's generator), played.
void landingCues(const Desktop &desktop, RandomGenerator &generator, bool lastVisit = false)
{
    Booking booking;
    // This happens regardless of the visit number; the flag decides whether anything is drawn at
    // all.
    booking.randomCue = DrawRandomCue(generator, desktop.settings.flags.PlayRandomSounds);
    // The end-of-run cue needs both the last visit and PlaySoundAfter15.
    booking.endOfRunCue = lastVisit && desktop.settings.flags.PlaySoundAfter15;
    PlayBookingCues(desktop, booking);
}

// This is the counterpart of findHit: it returns the first seed from 1 whose first real draw is at
// least 0.01, so no cue is drawn.
uint32_t findMiss()
{
    RandomGenerator generator;
    for (uint32_t seed = 1;; ++seed) {
        generator.seed(seed);
        if (generator.randomReal() >= 0.01)
            return seed;
    }
}

} // namespace

TEST_F(SoundCueTest, OpeningAndEndOfRunCuesFollowTheirFlags)
{
    struct Case
    {
        const char *cue;
        // A member pointer lets one loop turn either flag off and on.
        bool LiveFlags::*flag;
        void (*play)(const Desktop &);
        const char *file;
    };
    const Case cases[] = {
        {"opening", &LiveFlags::PlayOpeningSound, PlayOpeningCue, "Tada.wav"},
        {"end of run", &LiveFlags::PlaySoundAfter15, [](const Desktop &d) {
             Booking booking;
             booking.endOfRunCue = d.settings.flags.PlaySoundAfter15;
             PlayBookingCues(d, booking);
         }, "Ding.wav"},
    };
    putAllCueFiles();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cue);
        sound.calls.clear();
        flags().*c.flag = false;
        c.play(desktop);
        EXPECT_TRUE(sound.calls.empty());
        flags().*c.flag = true;
        c.play(desktop);
        EXPECT_EQ(sound.calls, std::vector<std::string>{here(c.file)});
    }
}

TEST_F(SoundCueTest, RandomCuesAreNumberedOneToFiveInTableOrder)
{
    const char *expected[] = {"VornScream.wav", "Hello.wav", "KespoLaugh.wav", "Uh-oh.wav", "Stigma.wav"};
    // The table is 1-based; index 0 is not part of the numbering checked here.
    for (int n = 1; n <= RandomCueCount; ++n)
        EXPECT_STREQ(RandomCues[n], expected[n - 1]) << "cue " << n;
}

TEST_F(SoundCueTest, RandomCueOffDrawsNothingAndPlaysNothing)
{
    putAllCueFiles();
    const Hit hit = findHit(1);
    // Even a seed that would hit must draw nothing while the flag is off, so the game's random
    // sequence is left untouched.
    game.play.generator().seed(hit.seed);
    flags().PlayRandomSounds = false;
    landingCues(desktop, game.play.generator());
    EXPECT_EQ(game.play.generator().draws(), 0u);
    EXPECT_TRUE(sound.calls.empty());
}

TEST_F(SoundCueTest, RandomCueOnWithoutAHitDrawsOneRealOnly)
{
    putAllCueFiles();
    game.play.generator().seed(findMiss());
    landingCues(desktop, game.play.generator());
    // One real draw, below the threshold, and no second draw for the cue number.
    EXPECT_EQ(game.play.generator().draws(), 1u);
    EXPECT_TRUE(sound.calls.empty());
}

TEST_F(SoundCueTest, RandomCueHitDrawsTheCueNumberAndPlaysThatCue)
{
    putAllCueFiles();
    const Hit hit = findHit(1);
    game.play.generator().seed(hit.seed);
    landingCues(desktop, game.play.generator());
    EXPECT_EQ(game.play.generator().draws(), 2u);
    EXPECT_EQ(sound.calls, std::vector<std::string>{here(RandomCues[hit.cue])});
}

TEST_F(SoundCueTest, RandomCueComesUpOnceInAHundredVisitsEachCueOnceInFiveHundred)
{
    putAllCueFiles();
    // The fixed seed makes the counts repeatable. At 1 in 100 and 1 in 500, 200000 visits should
    // give about 2000 hits in all and about 400 per cue.
    constexpr int Visits = 200000;
    game.play.generator().seed(20261215);
    for (int visit = 0; visit < Visits; ++visit)
        landingCues(desktop, game.play.generator());
    const auto hits = static_cast<int>(sound.calls.size());
    // Every visit draws once, and every hit draws once more for the cue number.
    EXPECT_EQ(game.play.generator().draws(), static_cast<uint64_t>(Visits + hits));
    // Over 4 standard deviations either side of the expected 2000 and 400.
    EXPECT_GT(hits, 1800);
    EXPECT_LT(hits, 2200);
    std::map<std::string, int> perCue;
    for (const std::string &call : sound.calls)
        ++perCue[call];
    for (int n = 1; n <= RandomCueCount; ++n) {
        EXPECT_GT(perCue[here(RandomCues[n])], 300) << RandomCues[n];
        EXPECT_LT(perCue[here(RandomCues[n])], 500) << RandomCues[n];
    }
}

TEST_F(SoundCueTest, FlagsAreReadAfreshAtEveryCueStep)
{
    putAllCueFiles();
    const Hit hit = findHit(1);
    game.play.generator().seed(hit.seed);
    flags().PlayRandomSounds = false;
    flags().PlaySoundAfter15 = false;
    // Last visit, with a hit seed, yet both cues are off, so nothing plays.
    landingCues(desktop, game.play.generator(), true);
    EXPECT_TRUE(sound.calls.empty());
    // Switched on in the Sound Options window: the very next steps follow.
    flags().PlayRandomSounds = true;
    flags().PlaySoundAfter15 = true;
    landingCues(desktop, game.play.generator(), true);
    EXPECT_EQ(sound.calls, (std::vector<std::string>{here(RandomCues[hit.cue]), here("Ding.wav")}));
}

// The fifteenth visit: the random cue step first, then the end-of-run cue, which cuts the
// random one off (the service keeps to one cue at a time).
TEST_F(SoundCueTest, FifteenthVisitTakesTheRandomStepThenTheEndOfRunCue)
{
    struct Case
    {
        bool randomSounds;
        bool soundAfter15;
        // The expected draws: 2 whenever random cues are on, because the seed always hits; 0 when
        // they are off.
        uint64_t draws;
        bool randomCue;
        bool ding;
    };
    const Case cases[] = {
        {true, true, 2, true, true},
        {true, false, 2, true, false},
        {false, true, 0, false, true},
        {false, false, 0, false, false},
    };
    putAllCueFiles();
    const Hit hit = findHit(1);
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "PlayRandomSounds " << c.randomSounds << ", PlaySoundAfter15 "
                                        << c.soundAfter15);
        sound.calls.clear();
        // Reseeded for each row, so every row sees the same hit and the same cue.
        game.play.generator().seed(hit.seed);
        flags().PlayRandomSounds = c.randomSounds;
        flags().PlaySoundAfter15 = c.soundAfter15;
        landingCues(desktop, game.play.generator(), true);
        std::vector<std::string> expected;
        if (c.randomCue)
            expected.push_back(here(RandomCues[hit.cue]));
        if (c.ding)
            expected.push_back(here("Ding.wav"));
        EXPECT_EQ(sound.calls, expected);
        EXPECT_EQ(game.play.generator().draws(), c.draws);
    }
}
