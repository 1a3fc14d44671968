// SPDX-License-Identifier: GPL-3.0-or-later
// Writes what the desktop program shows for a field code, as the browser tests' goldens:
// the field picture after Reset, the field picture after a run of 15 presses (flights
// included), the run's log as Foraging Data copies it, the press points, and the run file
// Save Run writes for that run (player "Bo", a fixed time).
//
// Build against a desktop build tree (see build.sh beside it), run in the game folder:
//   deskgolden CODE OUTDIR
#include "core/fieldcode.h"
#include "core/logtext.h"
#include "core/meadow.h"
#include "core/play.h"
#include "core/run.h"
#include "core/runfile.h"
#include "desktop/version.h"
#include "ui/bee.h"
#include "ui/field.h"
#include "ui/flight.h"
#include "ui/gamestate.h"
#include "ui/picture.h"

#include <QImage>
#include <QString>

#include <array>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Paces nothing: the flight is ticked to its end at once.
class InstantTicks : public FlightPacer
{
public:
    void setTimerEnabled(bool) override {}
};

// Flies the visit the play has just taken, every step drawn; false when it did not land.
bool Fly(GameState &game)
{
    InstantTicks ticks;
    Flight flight(game, nullptr, &ticks);
    bool landed = false;
    QObject::connect(&flight, &Flight::landed, [&] { landed = true; });
    flight.Show();
    while (!landed && game.play.Flying())
        flight.Timer1Timer();
    return landed;
}

// Flowers pressed at corner + 15, in this order: a revisit of 50 pays 0.
constexpr std::array<int32_t, 15> PressedFlowers{50, 51, 7, 23, 88, 12, 99, 3, 64, 41, 50, 77, 30, 18, 95};

bool savePpm(const GameState &game, const std::string &path)
{
    return game.fieldPicture.image().convertToFormat(QImage::Format_RGB888).save(QString::fromStdString(path), "PPM");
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
    GameState game;
    game.pictures = LoadSpeciesPictures(LoadBitmapPicture);

    // Reset, as the main window does it.
    game.fieldPicture.LoadFieldPicture("Backgrd.bmp");
    game.play.Start(reading.field());
    DrawFlowers(game);
    DrawBee(game);
    if (!savePpm(game, out + "/field-" + code + ".ppm"))
        return 1;

    PlayOptions options;
    options.separator = ".";
    std::string log = LogHeader(true) + "\r\n";
    std::string presses = "[";
    for (const int32_t k : PressedFlowers) {
        const int32_t px = game.meadow()[k].x + 15;
        const int32_t py = game.meadow()[k].y + 15;
        presses += (presses.size() > 1 ? ", [" : "[") + std::to_string(px) + ", " + std::to_string(py) + "]";
        if (!game.play.Press(px, py, options)) {
            std::cerr << "press on flower " << k << " was refused\n";
            return 1;
        }
        if (!Fly(game))
            return 1;
        const std::optional<Booking> booking = game.play.Land(options);
        log += booking->line + "\r\n";
        for (const std::string &closing : booking->closing)
            log += closing + "\r\n";
    }
    presses += "]\n";
    if (!savePpm(game, out + "/run-" + code + ".ppm"))
        return 1;
    std::ofstream(out + "/log-" + code + ".txt", std::ios::binary) << log;
    std::ofstream(out + "/presses-" + code + ".json", std::ios::binary) << presses;
    RunFileHeader header;
    header.seed = reading.seed;
    header.player = "Bo";
    header.saved = "2026-12-15T10:00:00+01:00";
    header.version = ProgramVersionText;
    header.flowers = game.run().route();
    std::ofstream(out + "/runfile-" + code + ".txt", std::ios::binary) << ComposeRunFile(header, log);
    return 0;
}
