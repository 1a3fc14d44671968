// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing of one flight step (erase, two flower repairs, draw), which must stay far
// below the 25 ms tick, and the redraw of all flowers at the end of a flight.
#include "core/random.h"
#include "tests/shared/game.h"
#include "ui/bee.h"
#include "ui/field.h"
#include "ui/flight.h"
#include "ui/gamestate.h"
#include "ui/picture.h"

#include <benchmark/benchmark.h>

#include <QImage>

namespace {

constexpr int FlowerSide = 31;

// A laid-out meadow of 100 flowers with plain pictures, the bee at rest.
void layMeadow(GameState &game)
{
    game.pictures = LoadSpeciesPictures([](const std::string &) {
        auto picture = std::make_shared<Picture>();
        picture->image = QImage(FlowerSide, FlowerSide, QImage::Format_RGB32);
        picture->image.fill(ColourToRgb(clMaroon));
        return PictureRef(picture);
    });
    game.run = Run(LayOutMeadow(1, game.generator));
    game.beeX = game.meadow().beeX;
    game.beeY = game.meadow().beeY;
    game.fieldPicture.FillField(clLime);
    DrawFlowers(game);
    game.WingFrame = 0;
    DrawBee(game);
}

// Steps back and forth across flower 1's centre, so both probes hit flowers.
void BM_FlightStep(benchmark::State &state)
{
    GameState game;
    layMeadow(game);
    const int32_t x = game.meadow()[1].x + FlowerCentre;
    const int32_t y = game.meadow()[1].y + FlowerCentre;
    int32_t offset = 0;
    for (auto _ : state) {
        offset = 1 - offset;
        DrawFlightStep(game, x + offset, y);
    }
    benchmark::DoNotOptimize(game.fieldPicture.image().constBits());
}
BENCHMARK(BM_FlightStep)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

void BM_DrawFlowers(benchmark::State &state)
{
    GameState game;
    layMeadow(game);
    for (auto _ : state)
        DrawFlowers(game);
    benchmark::DoNotOptimize(game.fieldPicture.image().constBits());
}
BENCHMARK(BM_DrawFlowers)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

} // namespace
