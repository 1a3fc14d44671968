// SPDX-License-Identifier: GPL-3.0-or-later
// Prints what the core gives for a fixed list of field seeds: layouts, a scripted run played
// press by press and tick by tick with its lines, bookings and cues, the rule foragers, the proven best route, result
// codes, run files read back, the class table and ratio formats. parity.mjs prints the same
// through the WebAssembly module; the two texts must be equal byte for byte.
#include "web/core/facade.h"
#include "web/core/parity/cases.h"

#include "core/bee.h"
#include "core/comparison.h"
#include "core/conditions.h"
#include "core/fieldcode.h"
#include "core/filename.h"
#include "core/classgamble.h"
#include "core/gamble.h"
#include "core/lessonplan.h"
#include "core/reporttable.h"
#include "core/logtext.h"
#include "core/patches.h"
#include "core/play.h"
#include "core/resultcode.h"
#include "core/routemeasures.h"
#include "core/wholenumber.h"

#include <bit>
#include <cstdint>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::ostringstream out;

// Rewrites only backslash, tab, CR and LF; every other byte, UTF-8 included, passes through
// unchanged. Doubling the backslash keeps an escaped tab apart from a literal backslash followed
// by "t". For example, "a\tb" becomes the four characters a, backslash, t, b.
std::string escaped(std::string_view text)
{
    std::string result;
    for (const char c : text) {
        switch (c) {
        case '\\': result += "\\\\"; break;
        case '\t': result += "\\t"; break;
        case '\r': result += "\\r"; break;
        case '\n': result += "\\n"; break;
        default: result += c;
        }
    }
    return result;
}

// Prints the float's bit pattern in lowercase hex with no leading zeros: 1.0f gives 3f800000 and
// +0.0f gives 0, while -0.0f gives 80000000. Comparing bits rather than decimal text catches any
// rounding difference between the two builds.
std::string bits(float value)
{
    std::ostringstream text;
    text << std::hex << std::bit_cast<uint32_t>(value);
    return text.str();
}

// Gives comma-separated decimals with no spaces: {3, 17, 42} becomes "3,17,42". An empty vector
// gives an empty string, so the line then shows two spaces in a row. T must have a std::to_string
// overload.
template <typename T>
std::string joined(const std::vector<T> &items)
{
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i)
        text += (i == 0 ? "" : ",") + std::to_string(items[i]);
    return text;
}

// Gives the flowers, then the reward, then the cost, separated by single spaces.
std::string routeText(const Route &route)
{
    return joined(route.flowers) + " " + std::to_string(route.reward) + " " + std::to_string(route.cost);
}

// Free-text values are escaped and put in square brackets, so an empty value or one with spaces
// still has visible bounds. fromFile is shown as the word "file" or "code".
std::string readingText(const RunReading &r)
{
    return std::string(web::RunStatusName(r.status)) + " [" + escaped(r.reason) + "] " + (r.fromFile ? "file" : "code") +
           " " + r.fieldCode + " " + std::to_string(r.seed) + " [" + escaped(r.player) + "] [" + escaped(r.saved) + "] [" +
           escaped(r.version) + "] " + joined(r.flowers) + " " + std::to_string(r.reward) + " " + std::to_string(r.cost);
}

// The ratio goes through bits so the exact float is compared. runEnded is written as "ended" or
// "on".
std::string recordText(const VisitRecord &r)
{
    return std::to_string(r.number) + " " + std::to_string(r.index) + " " + r.name + " " + std::to_string(r.reward) +
           " " + std::to_string(r.cost) + " " + bits(r.ratio) + " " + std::to_string(r.targetX) + " " +
           std::to_string(r.targetY) + " " + (r.runEnded ? "ended" : "on");
}

// The options of the n-th press of a run, varied so every text and cue rule is crossed.
PlayOptions OptionsOfPress(int n)
{
    // The moduli give the options a cycle of 60 presses. n = 0 gives costBenefit false, summary
    // true, random sounds true, sound after 15 true and separator "."; n = 1 gives true, false,
    // true, false and ",". The separator always follows the parity of displaySummary.
    PlayOptions options;
    options.costBenefit = n % 3 != 0;
    options.displaySummary = n % 2 == 0;
    options.randomSounds = n % 5 != 4;
    options.soundAfter15 = n % 4 != 1;
    options.separator = n % 2 == 0 ? "." : ",";
    return options;
}

// std::to_string turns each bool into "1" or "0", then the separator is appended.
std::string optionsText(const PlayOptions &o)
{
    return std::to_string(o.costBenefit) + " " + std::to_string(o.displaySummary) + " " + std::to_string(o.randomSounds) +
           " " + std::to_string(o.soundAfter15) + " " + o.separator;
}

// A flight ticked to its end: its steps, a hash of every step (FNV-1a over erased anchor and
// frame, anchor and frame, repairs and the last mark) and the bee afterwards.
std::string flightText(Play &play)
{
    // Tick is called until it returns nothing. Each step's nine values are folded into the hash in
    // a fixed order, so any change of value or order changes the final number. The printed tick
    // count and bee position come from after the last step.
    uint32_t hash = parity::HashStart;
    int steps = 0;
    // The optional declared in the condition ends the loop once the flight has no further step.
    while (const std::optional<FlightStep> step = play.Tick()) {
        ++steps;
        for (const int32_t v : {step->erased.x, step->erased.y, step->erasedFrame, step->bee.x, step->bee.y,
                                step->wingFrame, step->repairs[0], step->repairs[1], static_cast<int32_t>(step->last)})
            hash = parity::HashStep(hash, v);
    }
    return std::to_string(steps) + " " + std::to_string(hash) + " " + std::to_string(play.TickCount()) + " " +
           std::to_string(play.bee().x) + " " + std::to_string(play.bee().y) + " " + std::to_string(play.wingFrame());
}

std::string bookingText(const Booking &b)
{
    // Totals and ratio are already text from the core and are printed as they stand. Only the
    // line, the closing lines and the announcement are escaped.
    std::string text = "[" + escaped(b.line) + "] " + b.totalReward + " " + b.totalCost + " [" + b.ratio + "]";
    for (const std::string &line : b.closing)
        text += " [" + escaped(line) + "]";
    return text + " | [" + escaped(b.announcement) + "] " + std::to_string(b.randomCue) + " " +
           std::to_string(b.endOfRunCue);
}

// A press taken by the play, flown and landed: the lines the page checks it by.
void playPress(Play &play, const char *prefix, int32_t px, int32_t py, int n)
{
    // state and layout are references into the play, so their later reads show what Press and Land
    // have changed.
    const Run &state = play.run();
    const Meadow &layout = play.meadow();
    const PlayOptions options = OptionsOfPress(n);
    // The notice flag, the flower under the point and its offer are read before Press, matching
    // what the page shows before the press is taken.
    const bool noticeDue = play.EndOfRunNoticeDue();
    // A result of 0 means no flower under the point, and the offer text is then left out.
    const int32_t under = layout.FlowerAt(px, py);
    const std::string offer = under != 0 ? " offer " + std::to_string(state.rewardOf(under)) + " " +
                                               std::to_string(play.CostFromBee(under)) + " [" +
                                               escaped(play.FlowerDescription(under)) + "]"
                                         : "";
    // An empty takeoff means the press was refused, and nothing more is printed for it.
    const std::optional<Takeoff> takeoff = play.Press(px, py, options);
    out << prefix << "press " << px << " " << py << " " << n << " " << optionsText(options) << " " << noticeDue << " "
        << under << offer;
    if (!takeoff) {
        out << " refused\n";
        return;
    }
    const VisitRecord &record = takeoff->visit;
    out << " visit " << recordText(record) << " steps " << takeoff->steps << "\n";
    // The same visit is printed three ways: as the play worded it, and through VisitLine with each
    // flag value and separator, so both formats are checked on every visit.
    out << prefix << "line " << escaped(takeoff->line) << " | " << escaped(VisitLine(record, true, ",")) << " | "
        << escaped(VisitLine(record, false, ".")) << "\n";
    // These probes must come before flightText. A second press on the same point and a Land are
    // tried while the bee is still in flight, and their results are printed rather than assumed.
    const bool again = play.Press(px, py, options).has_value();
    const bool early = play.Land(options).has_value();
    out << prefix << "again " << again << " " << play.Flying() << " " << early << "\n";
    // flightText ticks the flight to its end, so the Land after it is the real booking.
    out << prefix << "flight " << flightText(play) << "\n";
    const std::optional<Booking> booking = play.Land(options);
    // A second Land right after the booking checks that one visit cannot be booked twice.
    const bool twice = play.Land(options).has_value();
    out << prefix << "booked " << (booking ? bookingText(*booking) : "none") << " " << twice << " " << state.LastFlower()
        << " " << state.visited(record.index) << " " << play.FlowerNearestBee() << "\n";
    // Totals are printed as float bits. The last value is 1 once the run is no longer active.
    out << prefix << "totals " << state.VisitCount() << " " << bits(state.TotalReward()) << " " << bits(state.TotalCost())
        << " " << bits(state.RewardCostRatio()) << " " << !state.RunActive() << "\n";
}

void field(uint32_t seed, ClassResults &classResults)
{
    // The seed is put through its field code and decoded again. The line shows whether the round
    // trip succeeded and which seed came back.
    const std::string code = EncodeFieldCode(seed);
    const FieldCodeReading decoded = DecodeFieldCode(code);
    out << "field " << seed << " " << code << " " << (decoded.error == CodeError::Ok) << " " << decoded.seed << "\n";

    Play play;
    // Starts with a default Experiment, so these fields use the plain rules.
    play.Start(FieldId{seed, Experiment{}});
    const Run &state = play.run();
    const Meadow &layout = state.meadow();
    out << "layout " << layout.beeX << " " << layout.beeY;
    for (const flower &f : layout.flowers)
        out << " " << f.x << "," << f.y << "," << f.species << "," << f.reward;
    out << "\n";
    // Flowers 1, 50 and 100 are 1-based numbers, as in parity::Presses. Each is moved in all four
    // directions, and the direction is printed as its enum number.
    for (const int32_t k : {1, 50, 100})
        for (const CursorDirection d : {CursorDirection::Left, CursorDirection::Right, CursorDirection::Up, CursorDirection::Down})
            out << "cursor " << k << " " << static_cast<int>(d) << " " << play.CursorMove(k, d) << "\n";

    std::vector<std::string> log{LogHeader(true)};
    int n = 0;
    for (const parity::Press &press : parity::Presses(layout, seed)) {
        // The visit count before the press decides whether a log line is added, so refused presses
        // leave the log untouched.
        const std::size_t booked = state.visits().size();
        playPress(play, "", press.x, press.y, n++);
        if (state.visits().size() > booked)
            log.push_back(VisitLine(state.visits().back(), true, "."));
    }
    out << "summaries";
    // All four pairs of the summary and ratio flags, each with the comma separator.
    for (const bool summary : {true, false})
        for (const bool ratio : {true, false})
            for (const std::string &line :
                 RunSummaryLines(state.TotalReward(), state.TotalCost(), state.RewardCostRatio(), summary, ratio, ","))
                out << " [" << escaped(line) << "]";
    out << "\n";
    // The closing lines are logged only when the end-of-run notice is due, as a saved log would
    // end.
    if (state.EndOfRunNoticeDue())
        for (const std::string &line :
             RunSummaryLines(state.TotalReward(), state.TotalCost(), state.RewardCostRatio(), true, true, "."))
            log.push_back(line);
    const std::vector<int32_t> route = state.route();
    out << "route " << joined(route) << " " << state.EndOfRunNoticeDue() << "\n";
    // A meadow built from the seed alone, apart from the play, so that scoring and steps depend on
    // the route and seed only.
    const Meadow meadow = MeadowOfSeed(seed);
    Route scored;
    out << "scored " << (ScoreRoute(meadow, route, scored) ? routeText(scored) : "refused") << "\n";
    out << "steps";
    for (const RouteStep &step : RouteSteps(meadow, route))
        out << " " << step.flower << "," << step.reward << "," << step.cost << "," << step.totalReward << ","
            << step.totalCost << "," << TotalsRatioText(step.totalReward, step.totalCost, ",");
    out << "\n";

    // Each rule name is mapped through web::ForagerNamed and run for VisitsPerRun visits on that
    // meadow.
    for (const char *rule : {"nearest", "greedy", "richest"})
        out << "forager " << rule << " " << routeText(RuleForager(meadow, web::ForagerNamed(rule), VisitsPerRun)) << "\n";
    // The search is capped at ProofSeconds. The proven flag is printed, so a proof that runs out
    // of time changes the text.
    const BestRoute best = web::SolveBestRouteOn(meadow, VisitsPerRun, parity::ProofSeconds);
    out << "best " << routeText(best.route) << " " << best.boundReward << "/" << best.boundCost << " " << best.proven
        << "\n";

    // The route is encoded with its seed and decoded again, then read through ReadResultCode for
    // the full reading.
    const std::string resultCode = EncodeResultCode(seed, route);
    const ResultCodeReading decodedResult = DecodeResultCode(resultCode);
    out << "resultcode " << resultCode << " " << decodedResult.ok << " " << decodedResult.seed << " "
        << joined(decodedResult.flowers) << "\n";
    out << "readcode " << readingText(ReadResultCode(resultCode)) << "\n";

    // Every log line, the last one included, is ended with CRLF.
    std::string logText;
    for (const std::string &line : log)
        logText += line + "\r\n";
    RunFileHeader header;
    header.seed = seed;
    header.player = parity::PlayerName(seed);
    header.saved = parity::SavedAt;
    header.version = parity::Version;
    header.flowers = route;
    out << "header [" << escaped(header.player) << "] [" << header.saved << "] [" << header.version << "]\n";
    const std::string file = ComposeRunFile(header, logText);
    out << "runfile " << escaped(file) << "\n";
    out << "readfile " << readingText(ReadRunFile(file)) << "\n";
    // Filed under "run" plus the seed, so seed 7 gives run7.txt, and each of the sixteen seeds
    // gets its own name.
    AddRunText(classResults, "run" + std::to_string(seed) + ".txt", file);
    // The pasted text carries the result code among other text. The return value of AddResultCodes
    // is printed as it stands.
    const std::string pasted = "code: " + resultCode + " (again)\n\nnothing here\n";
    out << "pasted [" << escaped(pasted) << "] " << AddResultCodes(classResults, "pasted", pasted) << "\n";

    // A Reset while a visit is in flight: the new run knows nothing of the old run's visit.
    // A copy: the Reset below replaces the meadow's table.
    const flower first = layout.flowers.front();
    // A fresh run on the same seed, so the press below starts from the meadow's own bee position.
    play.Start(FieldId{seed, Experiment{}});
    // The point one pixel in from the first flower's corner lies inside its box.
    const bool taken = play.Press(first.x + 1, first.y + 1, PlayOptions{}).has_value();
    play.Tick();
    play.Tick();
    // Start is called while the flight begun above may still be under way. The line below prints
    // what of it survives.
    play.Start(FieldId{seed, Experiment{}});
    out << "reset " << first.x + 1 << " " << first.y + 1 << " " << taken << " " << play.Flying() << " "
        << play.Tick().has_value() << " " << play.Land(PlayOptions{}).has_value() << " " << state.VisitCount() << " "
        << play.bee().x << " " << play.bee().y << " " << play.Press(first.x + 1, first.y + 1, PlayOptions{}).has_value();
    // One tick of the new press, then Abandon. The values after it show the flight, the visits and
    // the bee once the run is given up.
    play.Tick();
    play.Abandon();
    out << " " << play.Flying() << " " << state.VisitCount() << " " << play.bee().x << " " << play.bee().y << " "
        << play.Press(first.x + 1, first.y + 1, PlayOptions{}).has_value() << "\n";
}

// The double counterpart of bits: the 64-bit pattern in hex, with no leading zeros.
std::string doubleBits(double value)
{
    std::ostringstream text;
    text << std::hex << std::bit_cast<uint64_t>(value);
    return text.str();
}

// Each measure is shown as its double's bits, joined by commas.
std::string measuresText(const Measures &measures)
{
    std::string text;
    for (std::size_t i = 0; i < measures.size(); ++i)
        text += (i == 0 ? "" : ",") + doubleBits(measures[i]);
    return text;
}

// Prints the count, then the bit patterns of the means, then those of the spreads.
std::string summaryText(const MeasureSummary &summary)
{
    return std::to_string(summary.count) + " " + measuresText(summary.mean) + " " + measuresText(summary.spread);
}

// Every label and value pair is escaped and bracketed, and each is preceded by a space.
std::string settingsText(const Experiment &rules)
{
    std::string text;
    for (const SettingText &setting : ExperimentSettings(rules))
        text += " [" + escaped(setting.label) + "=" + escaped(setting.value) + "]";
    return text;
}

// Like routeText, followed by the reward/cost bound, the net-gain bound and the proven flag as 1
// or 0.
std::string bestText(const BestRoute &best)
{
    return routeText(best.route) + " " + std::to_string(best.boundReward) + "/" + std::to_string(best.boundCost) + " " +
           std::to_string(best.boundNetGain) + " " + (best.proven ? "1" : "0");
}

// A meadow under an experiment, named only by its code: the code read back with its texts,
// the layout, a scripted run to its end with the lines the log closes with, the codes, the
// route's measures, the foragers and the best route under either currency, and a run file
// added to the class results of experiments.
void experimentField(const FieldId &fieldId, ClassResults &classResults)
{
    // Everything after this uses the decoded rules, so a field code that lost a setting would
    // change every later line, not only this one.
    const std::string code = EncodeFieldCode(fieldId);
    const FieldCodeReading decoded = DecodeFieldCode(code);
    out << "xfield " << code << " " << (decoded.error == CodeError::Ok) << " " << decoded.seed << " "
        << decoded.rules.visitsPerRun() << " [" << escaped(ExperimentName(decoded.rules)) << "] ["
        << escaped(ExperimentSummary(decoded.rules)) << "]" << settingsText(decoded.rules) << "\n";

    Play play;
    // Starts from the decoded FieldId, not the one passed in.
    play.Start(decoded.field());
    const Run &state = play.run();
    const Meadow &layout = state.meadow();
    out << "xlayout " << layout.beeX << " " << layout.beeY << " " << layout.visitsPerRun();
    for (const flower &f : layout.flowers)
        out << " " << f.x << "," << f.y << "," << f.species << "," << f.reward;
    out << "\n";

    std::vector<std::string> log{LogHeader(true)};
    // Twenty scripted presses followed by thirty more from MorePresses, enough to carry longer
    // runs to their end.
    std::vector<parity::Press> presses = parity::Presses(layout, fieldId.seed);
    for (const parity::Press &press : parity::MorePresses(layout, fieldId.seed))
        presses.push_back(press);
    int n = 0;
    for (const parity::Press &press : presses) {
        const std::size_t booked = state.visits().size();
        playPress(play, "x", press.x, press.y, n++);
        if (state.visits().size() > booked)
            log.push_back(VisitLine(state.visits().back(), true, "."));
    }
    // The log gets the summary lines and the experiment's own lines only when the end-of-run
    // notice is due.
    if (state.EndOfRunNoticeDue()) {
        for (const std::string &line :
             RunSummaryLines(state.TotalReward(), state.TotalCost(), state.RewardCostRatio(), true, true, "."))
            log.push_back(line);
        for (const std::string &line : ExperimentLines(decoded.rules, state.TotalReward(), state.TotalCost(), true))
            log.push_back(line);
    }
    const std::vector<int32_t> route = state.route();
    // Scores the route on a meadow rebuilt from the decoded field, apart from the play.
    const Meadow meadow = MeadowOf(decoded.field());
    Route scored;
    out << "xroute " << joined(route) << " " << state.EndOfRunNoticeDue() << " "
        << (ScoreRoute(meadow, route, scored) ? routeText(scored) : "refused") << "\n";
    out << "xsteps";
    for (const RouteStep &step : RouteSteps(meadow, route))
        out << " " << step.flower << "," << step.reward << "," << step.cost << "," << step.totalReward << ","
            << step.totalCost;
    out << "\n";
    out << "xmeasures " << measuresText(MeasureRoute(meadow, route)) << "\n";
    out << "xstays";
    for (const Stay &stay : StaysOf(meadow, route))
        out << " " << stay.patch << "," << stay.firstVisit << "," << stay.visits << "," << stay.reward << ","
            << stay.travel << "," << stay.cost << "," << stay.givingUp << "," << stay.left;
    // The prediction's figures are shown as double bits. The comparison text sets the prediction
    // beside the visits per stay of this run's own stays.
    const MvtAnswer mvt = MvtPrediction(meadow);
    out << "\nxmvt " << doubleBits(mvt.meanReward) << " " << doubleBits(mvt.hopCost) << " " << doubleBits(mvt.travelCost)
        << " " << mvt.visitsPerStay << " " << doubleBits(mvt.rate) << " ["
        << escaped(MvtComparison(mvt, VisitsPerStay(StaysOf(meadow, route)), meadow.visitsPerRun(), ",")) << "]\n";
    out << "xcurves";
    // Each curve prints its touch point, its slope's bits and its cost/reward points. The stay
    // table follows, rows split by "|" and cells by ",".
    const std::vector<StayCurve> curves = StayCurvesOf(meadow, route);
    for (const StayCurve &curve : curves) {
        out << " " << curve.touch << "," << doubleBits(curve.slope) << ":";
        for (const GainPoint &point : curve.points)
            out << point.cost << "/" << point.reward << ";";
    }
    out << " [";
    const std::vector<std::vector<std::string>> stayRows = StayTableRows(curves);
    for (std::size_t r = 0; r < stayRows.size(); ++r) {
        out << (r > 0 ? "|" : "");
        for (std::size_t c = 0; c < stayRows[r].size(); ++c)
            out << (c > 0 ? "," : "") << stayRows[r][c];
    }
    out << "] " << doubleBits(VisitsPerStay(StaysOf(meadow, route))) << "\n";
    // The same seed and settings are judged under each currency in turn, and each line carries the
    // code of the altered FieldId.
    for (const Currency currency : {Currency::Ratio, Currency::NetGain}) {
        FieldId under = decoded.field();
        under.rules.currency = currency;
        const Meadow judged = MeadowOf(under);
        const std::string underCode = EncodeFieldCode(under);
        for (const char *rule : {"nearest", "greedy", "richest"})
            out << "xforager " << underCode << " " << rule << " "
                << routeText(RuleForager(judged, web::ForagerNamed(rule), judged.visitsPerRun())) << "\n";
        // Here 0 is passed where field passes VisitsPerRun.
        const BestRoute best = web::SolveBestRouteOn(judged, 0, parity::ProofSeconds);
        // A copy with proven cleared gives the unproven wording for the same figures.
        BestRoute unproven = best;
        unproven.proven = false;
        // The report's line under its table, for the route found and as if it were not proven.
        out << "xbest " << underCode << " " << bestText(best) << " [" << ProofLine(&best, currency, ",") << "] ["
            << ProofLine(&unproven, currency, ",") << "] [" << ProofLine(nullptr, currency, ",") << "]\n";
        // The report's table for the scripted route, once solved and while solving.
        const std::vector<std::vector<std::string>> solved = {ReportTableRow("student", judged, &route, &best, ","),
                                                              ReportTableRow("best", judged, &best.route.flowers, &best, ",")};
        // The table while solving: no best for the student row, and neither route nor best for the
        // best row.
        const std::vector<std::vector<std::string>> solving = {ReportTableRow("student", judged, &route, nullptr, ","),
                                                               ReportTableRow("best", judged, nullptr, nullptr, ",")};
        out << "xreport [" << escaped(ReportTableText(underCode, solved, ProofLine(&best, currency, ","))) << "] ["
            << escaped(ReportTableText(underCode, solving, ProofLine(nullptr, currency, ","))) << "]\n";
    }

    // This result code carries the rules as well. The decoded field is encoded again to show it
    // matches.
    const std::string resultCode = EncodeResultCode(decoded.field(), route);
    const ResultCodeReading decodedResult = DecodeResultCode(resultCode);
    out << "xresultcode " << resultCode << " " << decodedResult.ok << " " << decodedResult.seed << " "
        << EncodeFieldCode(decodedResult.field()) << " " << joined(decodedResult.flowers) << "\n";
    out << "xreadcode " << readingText(ReadResultCode(resultCode)) << "\n";

    std::string logText;
    for (const std::string &line : log)
        logText += line + "\r\n";
    RunFileHeader header;
    header.seed = fieldId.seed;
    // Unlike field, the header also carries the experiment's rules.
    header.rules = decoded.rules;
    header.player = parity::PlayerName(fieldId.seed);
    header.saved = parity::SavedAt;
    header.version = parity::Version;
    header.flowers = route;
    const std::string file = ComposeRunFile(header, logText);
    out << "xrunfile " << escaped(file) << "\n";
    out << "xreadfile " << readingText(ReadRunFile(file)) << "\n";
    // Filed under "x" plus the seed in the experiments' own ClassResults, apart from the plain
    // runs.
    AddRunText(classResults, "x" + std::to_string(fieldId.seed) + ".txt", file);
}

} // namespace

int main()
{
    ClassResults classResults;
    // The time limit is printed first, so a build with another limit differs from the start.
    out << "proof " << parity::ProofSeconds << "\n";
    for (const int32_t frame : {0, 1, 5}) {
        out << "bee " << frame;
        for (const BeePixel &pixel : BeeFrameFor(frame))
            out << " " << pixel.dx << "," << pixel.dy << "," << pixel.colour;
        out << "\n";
    }
    // Each seed adds its run file to classResults, which the collate line reads below.
    for (const uint32_t seed : parity::Seeds)
        field(seed, classResults);
    // Each bad code goes to both decoders, so both error messages are compared.
    for (const std::string_view bad : parity::BadCodes) {
        const FieldCodeReading reading = DecodeFieldCode(bad);
        const ResultCodeReading result = DecodeResultCode(bad);
        out << "badcode [" << escaped(bad) << "] " << (reading.error == CodeError::Ok) << " " << escaped(reading.message)
            << " | " << result.ok << " " << escaped(result.message) << "\n";
    }
    out << "damaged [" << escaped(parity::DamagedFile) << "]\n";
    // The damaged file joins the class results before solving, so its handling shows in the
    // collate line.
    AddRunText(classResults, "damaged.txt", parity::DamagedFile);
    // Best routes are solved before ClassTableText reads them.
    web::SolveFieldsHere(classResults, VisitsPerRun, parity::ProofSeconds);
    out << "collate " << escaped(ClassTableText(classResults, ",")) << "\n";
    for (const uint32_t b : parity::RatioBits) {
        // bit_cast keeps each listed pattern exactly, so FormatRatio and WholeText see the very
        // same float in both programs.
        const float value = std::bit_cast<float>(b);
        out << "ratio " << bits(value) << " " << FormatRatio(value, ".") << " " << FormatRatio(value, ",") << " "
            << WholeText(value) << "\n";
    }
    std::vector<double> gains;
    // Net gains build up figure by figure, and the median is taken after each one. This checks odd
    // and even counts from one to nine.
    for (const auto &[reward, cost] : parity::RunFigures) {
        out << "runvalue " << reward << " " << cost;
        for (const Currency currency : {Currency::Ratio, Currency::NetGain}) {
            const double value = RunValue(currency, reward, cost);
            out << " " << doubleBits(value) << " " << RunValueText(currency, value, ",");
        }
        out << "\n";
        gains.push_back(RunValue(Currency::NetGain, reward, cost));
        const double median = MedianOf(gains);
        out << "runmedian " << doubleBits(median) << " " << RunValueText(Currency::NetGain, median, ",") << "\n";
    }
    // Every setting's label, then each choice's value and bracketed text.
    for (const SettingChoices &setting : AllSettingChoices()) {
        out << "choices [" << setting.label << "]";
        for (const SettingChoice &choice : setting.choices)
            out << " " << choice.value << "=[" << escaped(choice.text) << "]";
        out << "\n";
    }
    for (const std::string_view text : parity::WholeNumberTexts) {
        const std::optional<int32_t> number = ParseWholeNumber(text);
        // An empty result prints "none".
        out << "whole [" << escaped(text) << "] " << (number ? std::to_string(*number) : std::string("none")) << "\n";
    }
    for (const std::string_view name : parity::PlayerNames)
        out << "player [" << escaped(name) << "] [" << escaped(StoredPlayerName(name)) << "]\n";
    // Player names are checked first, then the extra names. Each gets FileNameSafe and a full run
    // file name for seed 4096 under default rules at one fixed time.
    std::vector<std::string_view> fileNames(parity::PlayerNames.begin(), parity::PlayerNames.end());
    fileNames.insert(fileNames.end(), parity::FileNames.begin(), parity::FileNames.end());
    for (const std::string_view name : fileNames)
        out << "filename [" << escaped(name) << "] [" << escaped(FileNameSafe(name)) << "] ["
            << escaped(RunFileName(name, FieldId{4096u, Experiment{}}, LocalTime{2026, 2, 3, 4, 5})) << "]\n";
    // One fixed local time under four offsets, checking how SavedTimeText writes each.
    for (const int offset : {0, 60, -330, 765})
        out << "saved " << offset << " " << SavedTimeText(LocalTime{2026, 12, 31, 23, 59, 58, offset}) << "\n";
    // The experiments' run files take their header texts from the lines above.
    ClassResults experiments;
    // Kept in order because PredictedFields refers to entries of this list by index.
    const std::vector<FieldId> experimentFields = parity::ExperimentFields();
    for (const FieldId &fieldId : experimentFields)
        experimentField(fieldId, experiments);
    // Keyed by FieldId. Only the fields listed in PredictedFields get an entry, and later lookups
    // rely on that.
    std::map<FieldId, MeasureSummary> predictions;
    for (const std::size_t i : parity::PredictedFields) {
        // at() throws if the list were shorter than an index in PredictedFields.
        const FieldId &fieldId = experimentFields.at(i);
        SolveOptions options;
        options.timeLimitSeconds = parity::ProofSeconds;
        predictions[fieldId] = PredictMeasures(fieldId, parity::PredictedMeadows, options);
        out << "xpredict " << EncodeFieldCode(fieldId) << " " << parity::PredictedMeadows << " "
            << summaryText(predictions[fieldId]) << "\n";
    }
    // Here, as in experimentField's search, 0 is passed where the plain fields pass VisitsPerRun.
    web::SolveFieldsHere(experiments, 0, parity::ProofSeconds);
    out << "xcollate " << escaped(ClassTableText(experiments, ".")) << "\n";
    // For each field in class order, the class's run measures are printed beside the measures of
    // its best route.
    for (const FieldId &fieldId : experiments.fieldOrder) {
        const std::string code = EncodeFieldCode(fieldId);
        const FieldStanding *standing = FindField(experiments, code);
        out << "xclass " << code << " " << summaryText(ClassMeasures(experiments, fieldId)) << " "
            << measuresText(MeasureRoute(standing->meadow, standing->best.route.flowers)) << "\n";
    }
    // Class Results' Gamble page of each field with a gamble or a day's need, with the
    // prediction's chance where the field was predicted.
    for (const FieldId &fieldId : experiments.fieldOrder) {
        // Skips fields with neither a gamble species nor a positive day's need.
        if (fieldId.rules.gambleSpecies() == 0 && fieldId.rules.dayNeed() <= 0)
            continue;
        const ClassGamble gamble = ClassGambleOf(experiments, fieldId);
        out << "xgamble " << EncodeFieldCode(fieldId) << " " << gamble.need << " " << gamble.met;
        for (const PupilGamble &pupil : gamble.pupils)
            out << " [" << escaped(pupil.player) << "|" << FixedDecimalText(pupil.gambleShare, 3, ",") << "|" << pupil.reward
                << "|" << (pupil.met ? 1 : 0) << "|" << FixedDecimalText(pupil.chance, 3, ",") << "]";
        // The prediction is passed only for fields that were predicted; the others get a null
        // pointer.
        const auto predicted = predictions.find(fieldId);
        out << " [" << escaped(ClassGambleLine(gamble, predicted == predictions.end() ? nullptr : &predicted->second, ","))
            << "]\n";
    }
    // Each field beside the next, as Class Results compares two conditions.
    const auto conditionOf = [&](const FieldId &fieldId) {
        // at() expects every field in fieldOrder to have a standing. The prediction is copied only
        // where the map holds one.
        const FieldStanding &standing = experiments.fields.at(fieldId);
        ComparedCondition condition;
        condition.field = fieldId;
        condition.fieldCode = standing.fieldCode;
        condition.runs = ClassMeasures(experiments, fieldId);
        condition.solved = standing.solved;
        condition.best = MeasureRoute(standing.meadow, standing.best.route.flowers);
        condition.predicted = predictions.count(fieldId) != 0;
        if (condition.predicted)
            condition.prediction = predictions.at(fieldId);
        return condition;
    };
    // Writing i + 1 < size instead of i < size - 1 keeps an empty fieldOrder from wrapping the
    // unsigned bound.
    for (std::size_t i = 0; i + 1 < experiments.fieldOrder.size(); ++i) {
        const ComparedCondition first = conditionOf(experiments.fieldOrder[i]);
        const ComparedCondition second = conditionOf(experiments.fieldOrder[i + 1]);
        out << "xcompare " << EncodeFieldCode(first.field) << " " << EncodeFieldCode(second.field) << " "
            << escaped(ComparisonText(first, second, ",")) << "\n";
        // The Compare page's cells, as both front ends show them.
        for (const CompareRow &row : CompareRows(first, second, ",")) {
            out << "xcells " << MeasureName(row.measure);
            for (const CompareRow::Condition &condition : row.conditions)
                out << " [" << escaped(condition.runs.text) << "] [" << escaped(condition.best.text) << "] ["
                    << escaped(condition.predicted.text) << "]";
            out << " [" << escaped(row.classDifference.text) << "] [" << escaped(row.predictedDifference.text) << "] ["
                << DirectionText(row.direction) << "]\n";
        }
    }
    // What Predict compares for each choice of experiment and a few meadows.
    for (int chosen = -1; chosen < static_cast<int>(ReadyExperiments.size()); ++chosen) {
        // Two fixed codes, plus, for a chosen experiment, the code of its first condition on seed
        // 1.
        std::vector<std::string> codes = {"2000-001T", "4000-0010-C0C0-06"};
        if (chosen >= 0)
            codes.push_back(EncodeFieldCode(FieldId{1, ReadyExperiments[static_cast<std::size_t>(chosen)].first}));
        for (const std::string &code : codes) {
            const FieldId shown = DecodeFieldCode(code).field();
            const ConditionChoice choice = ConditionsToPredict(
                chosen >= 0 ? &ReadyExperiments[static_cast<std::size_t>(chosen)] : nullptr, shown.rules);
            out << "conditions " << chosen << " " << code << " " << (choice.pair ? 1 : 0) << " [" << escaped(choice.reason) << "]";
            // The pair's ready-made experiment is printed as its index, found by pointer
            // difference into ReadyExperiments, or -1 when it has none.
            if (choice.pair)
                out << " " << EncodeFieldCode(FieldId{shown.seed, choice.pair->first}) << " "
                    << EncodeFieldCode(FieldId{shown.seed, choice.pair->second}) << " [" << escaped(choice.pair->firstName)
                    << "] [" << escaped(choice.pair->secondName) << "] [" << escaped(choice.pair->measure) << "] "
                    << (choice.pair->ready ? static_cast<int>(choice.pair->ready - ReadyExperiments.data()) : -1);
            out << "\n";
        }
    }
    // The gamble prediction of one meadow: every count's best route and its exact chance.
    {
        // Gamble species 1 with a need of 3 on seed 1. One line per count prediction, with its
        // exact chance as favourable and total outcomes.
        Experiment rules;
        rules.gamble = 1;
        rules.need = 3;
        const FieldId field{1, rules};
        SolveOptions options;
        options.timeLimitSeconds = parity::ProofSeconds;
        for (const GambleCountPrediction &p : PredictGambleCounts(MeadowOf(field), options)) {
            out << "gambleprediction " << EncodeFieldCode(field) << " " << p.gambles << " " << (p.possible() ? 1 : 0)
                << " " << (p.best.proven ? 1 : 0) << " " << p.best.route.reward << " " << p.best.route.cost << " "
                << p.chance.favourable << " " << p.chance.outcomes;
            for (const int32_t k : p.best.route.flowers)
                out << " " << k;
            out << "\n";
        }
    }
    // The Experiment window's chance curve of two meadows: its marks and lines, a comma separator.
    for (const int32_t odds : {0, 1}) {
        Experiment rules;
        rules.gamble = 1;
        rules.odds = odds;
        rules.need = 2;
        rules.visits = 1; // eight visits
        const FieldId field{4242, rules};
        SolveOptions options;
        options.timeLimitSeconds = parity::ProofSeconds;
        const GambleCurve curve = PredictGambleCurve(MeadowOf(field), options, ",");
        out << "gamblecurve " << EncodeFieldCode(field) << " " << curve.mostLikely << " " << curve.bestExpected << " "
            << curve.unproven << " [" << escaped(curve.summary) << "] [" << escaped(curve.energyBudget) << "]";
        for (const GambleCountPrediction &p : curve.counts)
            out << " " << p.chance.favourable << "/" << p.chance.outcomes;
        out << "\n";
    }
    // The run report's gamble lines: which gambles paid and the chance the route had.
    for (const int32_t need : {0, 2, 3}) {
        Experiment rules;
        rules.gamble = 1;
        rules.need = need;
        const FieldId field{77, rules};
        out << "gamblereport " << EncodeFieldCode(field);
        for (const std::string &line : GambleReportLines(MeadowOf(field), {84, 85, 84, 1, 86, 87, 88}, ","))
            out << " [" << escaped(line) << "]";
        out << "\n";
    }
    // Every lesson plan, its figures from measures of a fixed pattern (parity.mjs makes the same).
    constexpr int LessonPlanMeadows = 3;
    // Measures are built from fixed eighths: i = 0, c = 0, j = 0 gives 0.125, 0.25, 0.375 and so
    // on. Each j adds 0.5, the second condition adds 0.25 and each plan adds 1. All these are
    // exact in binary, so both programs start from identical doubles.
    for (int i = 0; i < static_cast<int>(ReadyExperiments.size()); ++i) {
        std::array<std::vector<Measures>, 2> routes;
        for (std::size_t c = 0; c < routes.size(); ++c)
            for (int j = 0; j < LessonPlanMeadows; ++j) {
                Measures measures{};
                for (int m = 0; m < MeasureCount; ++m)
                    measures[static_cast<std::size_t>(m)] = (m + 1) * 0.125 + j * 0.5 + static_cast<double>(c) * 0.25 + i;
                routes[c].push_back(measures);
            }
        // Each plan gets its own seed: 4242 for the first, 4243 for the next.
        const uint32_t seed = 4242 + static_cast<uint32_t>(i);
        out << "lessonplan " << i << " " << seed << " " << LessonPlanMeadows << " [" << escaped(LessonPlanText(LessonPlanOf(i, seed, routes[0], routes[1], ","))) << "]\n";
    }
    // Printed in one piece, so nothing reaches the output until every section has run.
    std::cout << out.str();
    return 0;
}
