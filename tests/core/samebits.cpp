// SPDX-License-Identifier: GPL-3.0-or-later
// Prints a digest of layouts, runs, totals, costs, ratio texts, gamble draws and chances, and a
// proven best route. The
// test builds it natively and as WebAssembly and compares: the core must give the same bits
// on every machine.
#include "core/extended.h"
#include "core/fieldcode.h"
#include "core/gamble.h"
#include "core/logtext.h"
#include "core/routes.h"
#include "core/run.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

// The 64-bit FNV-1a offset basis, which starts the running digest that every mix call folds into.
uint64_t digest = 1469598103934665603ull;

void mix(const void *data, std::size_t size)
{
    const auto *bytes = static_cast<const unsigned char *>(data);
    // FNV-1a: xor each byte in, then multiply by the 64-bit FNV prime, wrapping modulo 2^64.
    for (std::size_t i = 0; i < size; ++i) {
        digest ^= bytes[i];
        digest *= 1099511628211ull;
    }
}

void mix(const std::string &text)
{
    mix(text.data(), text.size());
}

} // namespace

int main()
{
    // Multiplying by 2654435761 wraps modulo 2^32 and scatters the 300 inputs before FieldSeedOf
    // maps them to field seeds.
    for (uint32_t n = 0; n < 300; ++n) {
        const Meadow meadow = MeadowOfSeed(FieldSeedOf(n * 2654435761u));
        for (const flower &f : meadow.flowers) {
            // Raw bytes are mixed, so any difference in an integer or float, however small,
            // changes the digest.
            mix(&f.x, sizeof f.x);
            mix(&f.y, sizeof f.y);
        }
        mix(&meadow.beeX, sizeof meadow.beeX);
        mix(&meadow.beeY, sizeof meadow.beeY);
        Run run(meadow);
        for (const int32_t k : RuleForager(meadow, Forager::Greedy, VisitsPerRun).flowers) {
            const std::optional<VisitRecord> visit = run.BeginVisitOf(k);
            run.CompleteVisit();
            // Both the visit's float ratio and its formatted line enter, catching a difference in
            // arithmetic as well as in text.
            mix(&visit->ratio, sizeof visit->ratio);
            mix(VisitLine(*visit, true, ","));
        }
        const float totals[] = {run.TotalReward(), run.TotalCost(), run.RewardCostRatio()};
        mix(totals, sizeof totals);
        for (const std::string &line : RunSummaryLines(totals[0], totals[1], totals[2], true, true, "."))
            mix(line);
    }
    // Quotients over a strided grid of integers up to 2999, and bee distances over coordinates up
    // to about three million.
    for (int32_t a = 1; a < 3000; a += 7) {
        for (int32_t b = 1; b < 3000; b += 11) {
            const float quotient = ExtendedQuotient(a, b);
            mix(&quotient, sizeof quotient);
            mix(FormatRatio(quotient, "."));
            const int32_t distance = BeeDistance(0, 0, a * 1000, b * 997);
            mix(&distance, sizeof distance);
        }
    }
    // Gamble runs: the draws of every visit of a greedy route, and the exact chance of a need.
    for (uint32_t n = 0; n < 50; ++n) {
        Experiment rules;
        // The gamble setting cycles through 1 to 3 and the odds through 0 and 1 with n.
        rules.gamble = 1 + static_cast<int32_t>(n % 3);
        rules.odds = static_cast<int32_t>(n % 2);
        const Meadow meadow = MeadowOf(FieldId{FieldSeedOf(n * 40503u + 7u), rules});
        Run run(meadow);
        for (const int32_t k : RuleForager(meadow, Forager::Richest, VisitsPerRun).flowers) {
            const std::optional<VisitRecord> visit = run.BeginVisitOf(k);
            run.CompleteVisit();
            mix(&visit->reward, sizeof visit->reward);
        }
        const RouteGambles paid = GamblesOfRoute(meadow, run.route());
        const NeedChance chance = ChanceToMeetNeed(90, paid.sure, paid.gambles, rules.gambleOdds());
        mix(&chance.favourable, sizeof chance.favourable);
        mix(&chance.outcomes, sizeof chance.outcomes);
    }
    // A float near its maximum, a subnormal value and a comma separator exercise formatting at its
    // edges.
    const std::string edges = WholeText(3.0e38f) + " " + FormatRatio(1.0e-40f, ".") + " " + FormatRatio(123456.f, ",");
    mix(edges);
    SolveOptions options;
    options.timeLimitSeconds = 60;
    // A best route on a fixed seed enters the digest, and the printed line also tells whether the
    // search proved it within its 60 seconds.
    const BestRoute best = SolveBestRoute(MeadowOfSeed(12345), options);
    for (const int32_t k : best.route.flowers)
        mix(&k, sizeof k);
    // Prints the digest as 16 hex digits, then the edge texts and the proof state.
    std::printf("%016llx %s %s\n", static_cast<unsigned long long>(digest), edges.c_str(), best.proven ? "proven" : "unproven");
    return 0;
}
