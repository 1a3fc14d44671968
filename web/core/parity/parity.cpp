// SPDX-License-Identifier: GPL-3.0-or-later
// Prints what the core gives for a fixed list of field seeds: layouts, a scripted run with
// its log lines and totals, the flights, the rule foragers, the proven best route, result
// codes, run files read back, the class table and ratio formats. parity.mjs prints the same
// through the WebAssembly module; the two texts must be equal byte for byte.
#include "web/core/facade.h"
#include "web/core/parity/cases.h"

#include "log/logtext.h"

#include <bit>
#include <cstdint>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::ostringstream out;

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

std::string bits(float value)
{
    std::ostringstream text;
    text << std::hex << std::bit_cast<uint32_t>(value);
    return text.str();
}

template <typename T>
std::string joined(const std::vector<T> &items)
{
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i)
        text += (i == 0 ? "" : ",") + std::to_string(items[i]);
    return text;
}

std::string routeText(const Route &route)
{
    return joined(route.flowers) + " " + std::to_string(route.reward) + " " + std::to_string(route.cost);
}

std::string readingText(const RunReading &r)
{
    return std::string(web::RunStatusName(r.status)) + " [" + escaped(r.reason) + "] " + (r.fromFile ? "file" : "code") +
           " " + r.fieldCode + " " + std::to_string(r.seed) + " [" + escaped(r.player) + "] [" + escaped(r.saved) + "] [" +
           escaped(r.version) + "] " + joined(r.flowers) + " " + std::to_string(r.reward) + " " + std::to_string(r.cost);
}

std::string recordText(const VisitRecord &r)
{
    return std::to_string(r.number) + " " + std::to_string(r.index) + " " + r.name + " " + std::to_string(r.reward) +
           " " + std::to_string(r.cost) + " " + bits(r.ratio) + " " + std::to_string(r.targetX) + " " +
           std::to_string(r.targetY) + " " + (r.runEnded ? "ended" : "on");
}

// A flight as its length and a hash of its steps (FNV-1a over the coordinates).
std::string pathText(const std::vector<int32_t> &path)
{
    uint32_t hash = parity::HashStart;
    for (const int32_t v : path)
        hash = parity::HashStep(hash, v);
    return std::to_string(path.size() / 2) + " " + std::to_string(hash);
}

void field(uint32_t seed, ClassResults &classResults)
{
    const std::string code = EncodeFieldCode(seed);
    const FieldCodeReading decoded = DecodeFieldCode(code);
    out << "field " << seed << " " << code << " " << (decoded.error == CodeError::Ok) << " " << decoded.seed << "\n";

    web::WebRun run(seed);
    const FieldLayout &layout = run.layout();
    out << "layout " << layout.beeX << " " << layout.beeY;
    for (const LaidOutFlower &f : layout.flowers)
        out << " " << f.x << "," << f.y << "," << f.species << "," << f.reward;
    out << "\n";

    std::vector<std::string> log{LogHeader(true)};
    for (const parity::Press &press : parity::Presses(layout, seed)) {
        const int32_t px = press.x;
        const int32_t py = press.y;
        const bool noticeDue = run.endOfRunNoticeDue();
        const int32_t fromX = run.beeX();
        const int32_t fromY = run.beeY();
        const std::optional<VisitRecord> record = run.beginVisit(px, py);
        const int32_t under = run.flowerAt(px, py);
        out << "press " << px << " " << py << " " << noticeDue << " " << under;
        if (under != 0)
            out << " offer " << run.rewardOf(under) << " " << run.costFromBee(under);
        if (!record) {
            out << " refused\n";
            continue;
        }
        out << " visit " << recordText(*record) << " path "
            << pathText(web::FlightPath(fromX, fromY, record->targetX, record->targetY)) << "\n";
        out << "line " << escaped(web::VisitLineWith(*record, true, ".")) << " | "
            << escaped(web::VisitLineWith(*record, true, ",")) << " | " << escaped(web::VisitLineWith(*record, false, "."))
            << "\n";
        out << "again " << run.beginVisit(px, py).has_value() << " " << run.flying() << "\n";
        out << "booked " << run.completeVisit(*record) << " " << run.completeVisit(*record) << " " << run.lastFlower()
            << " " << run.visited(record->index) << " " << run.beeX() << " " << run.beeY() << "\n";
        out << "totals " << run.visitCount() << " " << bits(run.totalReward()) << " " << bits(run.totalCost()) << " "
            << bits(run.rewardCostRatio()) << " " << run.runOver() << "\n";
        log.push_back(web::VisitLineWith(*record, true, "."));
        if (record->runEnded) {
            for (const bool summary : {true, false}) {
                for (const bool ratio : {true, false}) {
                    out << "summary";
                    for (const std::string &line : web::RunSummaryLinesWith(run.totalReward(), run.totalCost(),
                                                                            run.rewardCostRatio(), summary, ratio, ","))
                        out << " [" << escaped(line) << "]";
                    out << "\n";
                }
            }
            for (const std::string &line : web::RunSummaryLinesWith(run.totalReward(), run.totalCost(),
                                                                    run.rewardCostRatio(), true, true, "."))
                log.push_back(line);
        }
    }
    out << "route " << joined(run.route()) << " " << run.endOfRunNoticeDue() << "\n";
    const std::optional<Route> scored = web::ScoreRouteOn(seed, run.route());
    out << "scored " << (scored ? routeText(*scored) : "refused") << "\n";
    out << "steps";
    for (const web::RouteStep &step : web::RouteStepsOn(seed, run.route()))
        out << " " << step.flower << "," << step.reward << "," << step.cost << "," << step.totalReward << ","
            << step.totalCost << "," << web::RatioTextWith(step.totalReward, step.totalCost, ",");
    out << "\n";

    for (const char *rule : {"nearest", "greedy", "richest"})
        out << "forager " << rule << " " << routeText(web::RuleForagerOn(seed, rule, VisitsPerRun)) << "\n";
    const BestRoute best = web::SolveBestRouteOn(seed, VisitsPerRun, parity::ProofSeconds);
    out << "best " << routeText(best.route) << " " << best.boundReward << "/" << best.boundCost << " " << best.proven
        << "\n";

    const std::string resultCode = EncodeResultCode(seed, run.route());
    const ResultCodeReading decodedResult = DecodeResultCode(resultCode);
    out << "resultcode " << resultCode << " " << decodedResult.ok << " " << decodedResult.seed << " "
        << joined(decodedResult.flowers) << "\n";
    out << "readcode " << readingText(ReadResultCode(resultCode)) << "\n";

    std::string logText;
    for (const std::string &line : log)
        logText += line + "\r\n";
    RunFileHeader header;
    header.seed = seed;
    header.player = parity::PlayerName(seed);
    header.saved = parity::SavedAt;
    header.version = parity::Version;
    header.flowers = run.route();
    out << "header [" << escaped(header.player) << "] [" << header.saved << "] [" << header.version << "]\n";
    const std::string file = ComposeRunFile(header, logText);
    out << "runfile " << escaped(file) << "\n";
    out << "readfile " << readingText(ReadRunFile(file)) << "\n";
    AddRunText(classResults, "run" + std::to_string(seed) + ".txt", file);
    const std::string pasted = "code: " + resultCode + " (again)\n\nnothing here\n";
    out << "pasted [" << escaped(pasted) << "] " << AddResultCodes(classResults, "pasted", pasted) << "\n";

    // A Reset while a visit is in flight: the new run starts at once, the old visit books nothing.
    web::WebRun before(seed);
    const LaidOutFlower &first = layout.flowers.front();
    const std::optional<VisitRecord> inFlight = before.beginVisit(first.x + 1, first.y + 1);
    web::WebRun after(seed);
    out << "reset " << first.x + 1 << " " << first.y + 1 << " " << inFlight.has_value();
    if (inFlight)
        out << " " << after.completeVisit(*inFlight) << " " << before.completeVisit(*inFlight) << " "
            << before.beginVisit(first.x + 1, first.y + 1).has_value() << " " << after.visitCount() << " "
            << after.flying() << " " << before.flying() << " " << after.beginVisit(first.x + 1, first.y + 1).has_value();
    out << "\n";
}

} // namespace

int main()
{
    ClassResults classResults;
    out << "proof " << parity::ProofSeconds << "\n";
    for (const uint32_t seed : parity::Seeds)
        field(seed, classResults);
    for (const std::string_view bad : parity::BadCodes) {
        const FieldCodeReading reading = DecodeFieldCode(bad);
        const ResultCodeReading result = DecodeResultCode(bad);
        out << "badcode [" << escaped(bad) << "] " << (reading.error == CodeError::Ok) << " " << escaped(reading.message)
            << " | " << result.ok << " " << escaped(result.message) << "\n";
    }
    out << "damaged [" << escaped(parity::DamagedFile) << "]\n";
    AddRunText(classResults, "damaged.txt", parity::DamagedFile);
    web::SolveFieldsHere(classResults, VisitsPerRun, parity::ProofSeconds);
    out << "collate " << escaped(ClassTableText(classResults, ",")) << "\n";
    for (const uint32_t b : parity::RatioBits) {
        const float value = std::bit_cast<float>(b);
        out << "ratio " << bits(value) << " " << web::FormatRatioWith(value, ".") << " "
            << web::FormatRatioWith(value, ",") << " " << WholeText(value) << "\n";
    }
    for (const std::string_view name : parity::PlayerNames)
        out << "player [" << escaped(name) << "] [" << escaped(StoredPlayerName(name)) << "]\n";
    std::cout << out.str();
    return 0;
}
