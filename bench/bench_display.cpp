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
    game.play.Start(LayOutMeadow(1, game.play.generator()));
    game.fieldPicture.FillField(clLime);
    DrawFlowers(game);
    DrawBee(game);
}

// Steps back and forth across flower 1's centre, so both probes hit flowers.
void BM_FlightStep(benchmark::State &state)
{
    GameState game;
    layMeadow(game);
    const int32_t x = game.meadow()[1].x + FlowerCentre;
    const int32_t y = game.meadow()[1].y + FlowerCentre;
    // The flower under the middle, then the one under the anchor, as the play names them.
    const std::array<int32_t, 2> repairs{FlowerAt(game, x + FlowerCentre, y + FlowerCentre), FlowerAt(game, x, y)};
    FlightStep step{{x, y}, 0, {x + 1, y}, 1, repairs, false};
    for (auto _ : state) {
        std::swap(step.erased, step.bee);
        std::swap(step.erasedFrame, step.wingFrame);
        DrawFlightStep(game, step);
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
