// SPDX-License-Identifier: GPL-3.0-or-later
// Writes what the desktop program shows for a field code, as the browser tests' goldens:
// the field picture after Reset, the field picture after a run of 15 presses (flights
// included), the run's log as Foraging Data copies it, the press points, and the run file
// Save Run writes for that run (player "Bo", a fixed time).
//
// Build against a desktop build tree (see build.sh beside it), run in the game folder:
//   deskgolden CODE OUTDIR
#include "display/bee.h"
#include "display/field.h"
#include "display/flight.h"
#include "display/picture.h"
#include "log/logtext.h"
#include "log/runfile/runfile.h"
#include "model/fieldcode/fieldcode.h"
#include "model/meadow.h"
#include "model/runstate.h"
#include "settings/version.h"

#include <QImage>
#include <QString>

#include <array>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Every wait for a tick sees a new tick at once: the flight draws all its steps.
class InstantTicks : public FlightHost
{
public:
    void processPendingEvents() override { Timer1Timer(); }
    void waitForEvents() override { Timer1Timer(); }
    void setTimerEnabled(bool) override {}
};

// Flowers pressed at corner + 15, in this order: a revisit of 50 pays 0.
constexpr std::array<int32_t, 15> PressedFlowers{50, 51, 7, 23, 88, 12, 99, 3, 64, 41, 50, 77, 30, 18, 95};

bool savePpm(const std::string &path)
{
    return FieldPicture().convertToFormat(QImage::Format_RGB888).save(QString::fromStdString(path), "PPM");
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::cerr << "usage: deskgolden CODE OUTDIR\n";
        return 2;
    }
    const std::string code = argv[1];
    const std::string out = argv[2];
    const FieldCodeReading reading = DecodeFieldCode(code);
    if (reading.error != CodeError::Ok) {
        std::cerr << reading.message << "\n";
        return 1;
    }
    SetDecimalSeparatorSource([] { return std::string("."); });
    InstantTicks ticks;
    SetFlightHost(&ticks);
    LoadSpecies(LoadBitmapPicture);

    LoadFieldPicture("Backgrd.bmp");
    PrepareMeadow(reading.seed);
    PlaceFlowers();
    DrawFlowers();
    PlaceBee();
    WingFrame = 0;
    DrawBee();
    ResetRunState();
    if (!savePpm(out + "/field-" + code + ".ppm"))
        return 1;

    std::string log = LogHeader(true) + "\r\n";
    std::string presses = "[";
    for (const int32_t k : PressedFlowers) {
        const int32_t px = Flowers[k].x + 15;
        const int32_t py = Flowers[k].y + 15;
        presses += (presses.size() > 1 ? ", [" : "[") + std::to_string(px) + ", " + std::to_string(py) + "]";
        const std::optional<VisitRecord> visit = BeginVisit(px, py);
        if (!visit) {
            std::cerr << "press on flower " << k << " was refused\n";
            return 1;
        }
        const std::string line = VisitLine(*visit, true);
        if (!FlyTo(visit->targetX, visit->targetY))
            return 1;
        log += line + "\r\n";
        if (visit->runEnded) {
            for (const std::string &closing : RunSummaryLines(TotalReward, TotalCost, RewardCostRatio, true, true))
                log += closing + "\r\n";
        }
        CompleteVisit(visit->index);
    }
    presses += "]\n";
    if (!savePpm(out + "/run-" + code + ".ppm"))
        return 1;
    std::ofstream(out + "/log-" + code + ".txt", std::ios::binary) << log;
    std::ofstream(out + "/presses-" + code + ".json", std::ios::binary) << presses;
    RunFileHeader header;
    header.seed = reading.seed;
    header.player = "Bo";
    header.saved = "2026-12-15T10:00:00+01:00";
    header.version = ProgramVersionText;
    header.flowers = RunRoute;
    std::ofstream(out + "/runfile-" + code + ".txt", std::ios::binary) << ComposeRunFile(header, log);
    return 0;
}
