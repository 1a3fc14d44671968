// SPDX-License-Identifier: GPL-3.0-or-later
// The flight, ticked by the test: the line it follows, its pace, the frames it shows, the
// flowers it repairs, its landing, and a flight ended by a Reset.
#include "core/random.h"
#include "tests/ui/display/displayfixture.h"
#include "ui/flight.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <climits>
#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>

namespace {

// A step as the field shows it right after its tick.
struct Step
{
    QPoint anchor;
    int32_t frame = 0;
    int32_t tick = 0;
    int ticksBefore = 0; // ticks since the step before
    bool beeShown = false;
    bool underWay = false;
};

// The test paces the flight: while the timer runs, it delivers one tick after another, and
// a test may add its own work before any tick or after any step.
class FlightTest : public DisplayTest, public FlightPacer
{
protected:
    // More ticks than this in one flight means it never lands.
    static constexpr int TickLimit = 100000;

    void SetUp() override
    {
        DisplayTest::SetUp();
        m_watch = std::make_unique<FieldWatch>(game.fieldPicture, [this](const QRect &) { ++m_changes; });
        // As the main window does: the landing is booked at once, a flight that failed gives
        // its visit up.
        QObject::connect(&flight, &Flight::landed, [this] {
            ++m_landings;
            game.play.Land(PlayOptions{});
        });
        QObject::connect(&flight, &Flight::stepped, [this](const FlightStep &step) { recordStep(step); });
        QObject::connect(&flight, &Flight::failed, [this](const QString &message) {
            m_failures.push_back(message);
            game.play.Abandon();
        });
    }

    void setTimerEnabled(bool on) override
    {
        m_timerOn = on;
        m_timerSwitches.push_back(on);
    }

    // A run start on the flowers in play with the bee at rest at `from` and, after them, a
    // flower of no species whose centre is `to`; then the flight to it, ticked to its end.
    // True when the bee landed.
    bool fly(QPoint from, QPoint to)
    {
        Meadow meadow = game.meadow();
        meadow.beeX = from.x();
        meadow.beeY = from.y();
        meadow.flowers.push_back({to.x() - FlowerCentre, to.y() - FlowerCentre, 0, 0});
        game.play.Start(std::move(meadow));
        DrawBee(game);
        return flyTo(to);
    }

    // A press on the point, then its flight ticked to the end; true when the bee landed.
    bool flyTo(QPoint press)
    {
        startWatching();
        if (!game.play.Press(press.x(), press.y(), PlayOptions{}))
            throw std::runtime_error("the press is no visit");
        flight.Show();
        return tickToTheEnd();
    }

    bool tickToTheEnd()
    {
        const int landings = m_landings;
        while (m_timerOn) {
            if (++m_ticks > TickLimit)
                throw std::runtime_error("the flight never lands");
            if (onWait)
                onWait();
            if (!m_timerOn)
                break;
            ++m_ticksSinceStep;
            flight.Timer1Timer();
        }
        return m_landings > landings;
    }

    // A step as the field shows it when the flight says it has drawn one.
    void recordStep(const FlightStep &step)
    {
        EXPECT_EQ(step.bee, game.play.bee()) << "one bee: the play's is the one drawn";
        m_steps.push_back({QPoint(step.bee.x, step.bee.y), step.wingFrame, game.play.TickCount(), m_ticksSinceStep,
                           beeShownAt(step.bee.x, step.bee.y, step.wingFrame), flight.underWay()});
        m_ticksSinceStep = 0;
        if (onStepEnd)
            onStepEnd();
    }

    // Steps are told by drawing during a tick; drawing done before a flight does not count.
    void startWatching()
    {
        m_changes = 0;
        m_ticks = 0;
        m_ticksSinceStep = 0;
        m_steps.clear();
        m_timerSwitches.clear();
    }

    bool beeShownAt(int32_t x, int32_t y, int32_t frame) const
    {
        for (const BeePixel &pixel : BeeFrameFor(frame)) {
            const int px = x + pixel.dx;
            const int py = y + pixel.dy;
            if (px >= 0 && py >= 0 && px < FieldSize && py < FieldSize && !fieldIs(game, px, py, pixel.colour))
                return false;
        }
        return true;
    }

    std::vector<QPoint> anchors() const
    {
        std::vector<QPoint> result;
        for (const Step &step : m_steps)
            result.push_back(step.anchor);
        return result;
    }

    Flight flight{game, nullptr, this};
    std::function<void()> onStepEnd;
    std::function<void()> onWait;
    std::vector<Step> m_steps;
    std::vector<bool> m_timerSwitches;
    std::vector<QString> m_failures;
    bool m_timerOn = false;
    int m_ticks = 0;
    int m_changes = 0;
    int m_landings = 0;

private:
    int m_ticksSinceStep = 0;
    std::unique_ptr<FieldWatch> m_watch;
};

struct LineCase
{
    const char *rule;
    QPoint from;
    QPoint to;
    std::vector<QPoint> anchors;
};

const LineCase LineCases[] = {
    {"x major, halves to even", {100, 100}, {104, 102}, {{100, 100}, {101, 100}, {102, 101}, {103, 102}, {104, 102}}},
    {"x falling", {300, 40}, {296, 41}, {{300, 40}, {299, 40}, {298, 40}, {297, 41}, {296, 41}}},
    {"negative slope",
     {30, 400},
     {36, 397},
     {{30, 400}, {31, 400}, {32, 399}, {33, 398}, {34, 398}, {35, 398}, {36, 397}}},
    {"y major, falling",
     {200, 300},
     {197, 294},
     {{200, 300}, {200, 299}, {199, 298}, {198, 297}, {198, 296}, {198, 295}, {197, 294}}},
    {"diagonal tie goes to y", {50, 50}, {53, 47}, {{50, 50}, {51, 49}, {52, 48}, {53, 47}}},
    {"straight down, slope 2^31",
     {120, 80},
     {120, 85},
     {{120, 80}, {120, 81}, {120, 82}, {120, 83}, {120, 84}, {120, 85}}},
    {"straight across, slope 0", {10, 20}, {15, 20}, {{10, 20}, {11, 20}, {12, 20}, {13, 20}, {14, 20}, {15, 20}}},
    {"to its own place", {250, 250}, {250, 250}, {{250, 250}}},
    {"straight up from the corner", {0, 3}, {0, 0}, {{0, 3}, {0, 2}, {0, 1}, {0, 0}}},
};

void PrintTo(const LineCase &c, std::ostream *out)
{
    *out << c.rule;
}

class FlightLineTest : public FlightTest, public ::testing::WithParamInterface<LineCase>
{
};

TEST_P(FlightLineTest, StepsFollowTheLineOneTickEachAndEndAtRest)
{
    const LineCase &c = GetParam();
    EXPECT_TRUE(fly(c.from, c.to));

    EXPECT_EQ(anchors(), c.anchors);
    const int n = static_cast<int>(m_steps.size());
    for (int k = 1; k <= n; ++k) {
        const Step &step = m_steps[k - 1];
        EXPECT_EQ(step.frame, k % 2 == 1 ? 1 : 0) << "step " << k;
        EXPECT_EQ(step.tick, k) << "step " << k;
        EXPECT_EQ(step.ticksBefore, 1) << "step " << k;
        EXPECT_TRUE(step.beeShown) << "step " << k;
        EXPECT_TRUE(step.underWay) << "step " << k;
    }
    EXPECT_EQ(m_ticks, n) << "the last step lands at once";
    EXPECT_EQ(m_landings, 1);

    EXPECT_EQ(game.play.bee(), (FieldPoint{c.to.x(), c.to.y()}));
    EXPECT_EQ(game.play.wingFrame(), 0);
    EXPECT_FALSE(flight.underWay());
    EXPECT_EQ(m_timerSwitches, (std::vector<bool>{true, false}));
    EXPECT_TRUE(beeShownAt(c.to.x(), c.to.y(), 0));
}

INSTANTIATE_TEST_SUITE_P(StraightLines, FlightLineTest, ::testing::ValuesIn(LineCases),
                         [](const ::testing::TestParamInfo<LineCase> &info) { return "Line" + std::to_string(info.index); });

TEST_F(FlightTest, NothingIsDrawnBeforeTheFirstTick)
{
    bool checked = false;
    onWait = [&] {
        if (m_ticks == 1) {
            EXPECT_EQ(m_changes, 0);
            EXPECT_TRUE(flight.underWay());
            checked = true;
        }
    };
    fly({100, 100}, {103, 100});
    EXPECT_TRUE(checked);
    EXPECT_EQ(m_steps.front().tick, 1);
}

TEST_F(FlightTest, EachTickDrawsOneStepAndNoneAfterTheLanding)
{
    fly({100, 100}, {104, 102});
    EXPECT_EQ(anchors(), LineCases[0].anchors);
    const int changes = m_changes;
    // A tick that comes late, after the landing, draws nothing and lands nothing.
    flight.Timer1Timer();
    EXPECT_EQ(m_changes, changes);
    EXPECT_EQ(m_landings, 1);
    EXPECT_EQ(game.play.TickCount(), 5);
}

TEST_F(FlightTest, FlowerUnderTheAnchorIsRepairedOnTopOfTheOneUnderTheMiddle)
{
    constexpr uint32_t UnderMiddle = 0x0000C0;
    constexpr uint32_t UnderAnchor = 0xC00000;
    // Entry 2 holds the bee's middle (110, 110), entry 1 its anchor (100, 100); they
    // overlap from 105 to 110, where (110, 110) is clear of the bee in both frames.
    arrange({{QPoint(80, 80), solidPicture(FlowerSide, FlowerSide, UnderAnchor)}, {QPoint(105, 105), solidPicture(FlowerSide, FlowerSide, UnderMiddle)}});
    game.fieldPicture.FillField(clLime);
    // The play names the flowers under the new place: the middle's, then the anchor's.
    FlightStep step;
    step.erased = {300, 300};
    step.bee = {100, 100};
    step.wingFrame = 1;
    step.repairs = {2, 1};
    DrawFlightStep(game, step);
    EXPECT_TRUE(fieldIs(game, 110, 110, UnderAnchor));
    EXPECT_TRUE(fieldIs(game, 135, 135, UnderMiddle));
    EXPECT_TRUE(beeShownAt(100, 100, 1));
    // The finish draws every flower in index order: entry 2 ends on top.
    DrawFlowers(game);
    EXPECT_TRUE(fieldIs(game, 110, 110, UnderMiddle));
}

TEST_F(FlightTest, FlowersTheProbesMissKeepLimeUntilTheFinishRedrawsAll)
{
    constexpr uint32_t Petal = 0x8000C0;
    // The bee leaves the flower at (100, 100) towards the left: once its anchor and middle
    // are both off the box, its wings still reach the flower's left edge.
    arrange({{QPoint(100, 100), solidPicture(FlowerSide, FlowerSide, Petal)}});
    game.fieldPicture.FillField(clLime);
    DrawFlowers(game);
    std::vector<QPoint> limeOnFlower;
    onStepEnd = [&] {
        if (game.play.bee().x == 88)
            for (int y = 100; y <= 130; ++y)
                for (int x = 100; x <= 130; ++x)
                    if (fieldIs(game, x, y, clLime))
                        limeOnFlower.emplace_back(x, y);
    };
    fly({95, 95}, {80, 95});
    EXPECT_FALSE(limeOnFlower.empty());
    for (int y = 100; y <= 130; ++y)
        for (int x = 100; x <= 130; ++x)
            ASSERT_TRUE(fieldIs(game, x, y, Petal)) << x << "," << y;
}

TEST_F(FlightTest, DrawFlowersPaintsTheLayoutInIndexOrder)
{
    arrange({{QPoint(10, 10), solidPicture(FlowerSide, FlowerSide, clMaroon)},
             {QPoint(30, 30), solidPicture(FlowerSide, FlowerSide, clYellow)}});
    // A picture of a species no flower of the meadow has is not drawn.
    game.pictures[2] = solidPicture(FlowerSide, FlowerSide, clBlack);
    DrawFlowers(game);
    EXPECT_TRUE(fieldIs(game, 10, 10, clMaroon));
    EXPECT_TRUE(fieldIs(game, 35, 35, clYellow));
    EXPECT_TRUE(fieldIs(game, 60, 60, clYellow));
    EXPECT_TRUE(fieldIs(game, 200, 200, clLime));
}

struct ResetMoment
{
    const char *name;
    bool inWait; // else in the event processing at the end of a step
};

void PrintTo(const ResetMoment &moment, std::ostream *out)
{
    *out << moment.name;
}

class FlightResetTest : public FlightTest, public ::testing::WithParamInterface<ResetMoment>
{
};

TEST_P(FlightResetTest, ResetEndsTheFlightWithoutAnotherStroke)
{
    int changesAfterReset = -1;
    bool underWayAfterEnding = false;
    // What the Reset routine does: stop the flight, then start and draw the new run. It
    // comes after three steps, with the spread wings on the field.
    const auto reset = [&] {
        flight.Stop();
        Meadow meadow = game.meadow();
        meadow.beeX = 400;
        meadow.beeY = 400;
        game.play.Start(std::move(meadow));
        underWayAfterEnding = flight.underWay();
        game.fieldPicture.FillField(clLime);
        DrawBee(game);
        changesAfterReset = m_changes;
    };
    if (GetParam().inWait)
        onWait = [&] {
            if (m_ticks == 4)
                reset();
        };
    else
        onStepEnd = [&] {
            if (m_steps.size() == 3)
                reset();
        };
    // The next flight's target, a flower centre, well away from the new start.
    arrange({{QPoint(420, 390), solidPicture(FlowerSide, FlowerSide, clMaroon)}});
    EXPECT_FALSE(fly({100, 100}, {110, 100}));

    EXPECT_EQ(m_changes, changesAfterReset);
    EXPECT_EQ(m_steps.size(), 3u);
    EXPECT_FALSE(underWayAfterEnding) << "ended at once: nothing is left to unwind";
    EXPECT_EQ(m_landings, 0);
    EXPECT_FALSE(m_timerOn);
    EXPECT_EQ(m_timerSwitches, (std::vector<bool>{true, false}));
    EXPECT_EQ(game.play.bee(), (FieldPoint{400, 400}));
    EXPECT_FALSE(flight.underWay());
    // The new bee was drawn in the resting frame, the one the next flight erases first.
    EXPECT_EQ(game.play.wingFrame(), 0);
    EXPECT_TRUE(beeShownAt(400, 400, 0));

    // The next flight starts clean: its first erase takes the whole new bee away.
    onWait = nullptr;
    onStepEnd = nullptr;
    EXPECT_TRUE(flyTo({430, 400}));
    EXPECT_EQ(m_steps.size(), 31u);
    EXPECT_EQ(pixelsOf(game, clWhite).size(), size_t{BeeWingPixels});
    EXPECT_EQ(m_timerSwitches, (std::vector<bool>{true, false}));
}

INSTANTIATE_TEST_SUITE_P(Moments, FlightResetTest,
                         ::testing::Values(ResetMoment{"DuringTheWait", true}, ResetMoment{"AfterAStep", false}),
                         [](const ::testing::TestParamInfo<ResetMoment> &info) { return info.param.name; });

TEST_F(FlightTest, ATickWithoutAFlightDrawsNothingAndSwitchesTheTimerOff)
{
    startWatching();
    flight.Timer1Timer();
    EXPECT_EQ(m_changes, 0);
    EXPECT_TRUE(m_steps.empty());
    EXPECT_EQ(m_timerSwitches, (std::vector<bool>{false}));
}

TEST_F(FlightTest, SecondFlightIsRefusedWithoutHarm)
{
    arrange({{QPoint(0, 0), solidPicture(FlowerSide, FlowerSide, clMaroon)}});
    onStepEnd = [this] {
        if (m_steps.size() == 1) {
            EXPECT_FALSE(game.play.Press(10, 10, PlayOptions{})) << "a visit is in flight";
        }
    };
    EXPECT_TRUE(fly({100, 100}, {102, 100}));
    EXPECT_EQ(anchors(), (std::vector<QPoint>{{100, 100}, {101, 100}, {102, 100}}));
    EXPECT_EQ(m_timerSwitches, (std::vector<bool>{true, false}));
    EXPECT_EQ(m_landings, 1);
}

TEST_F(FlightTest, FlightCutShortByAnErrorLeavesTheTimerOffAndSaysWhy)
{
    // The bee's middle would lie beyond the largest whole number: looking for the flower
    // under it, the first step fails.
    Meadow meadow;
    meadow.flowers.push_back({INT32_MAX - 40, 90, 0, 0});
    meadow.beeX = INT32_MAX - 7;
    meadow.beeY = 100;
    game.play.Start(std::move(meadow));
    EXPECT_FALSE(flyTo({INT32_MAX - 30, 100}));
    EXPECT_FALSE(m_timerOn);
    EXPECT_FALSE(flight.underWay());
    EXPECT_EQ(m_landings, 0);
    EXPECT_EQ(m_failures, (std::vector<QString>{QStringLiteral("Integer overflow")}));
}

TEST_F(FlightTest, Timer1IsPreciseAtItsIntervalAndOffUntilAFlight)
{
    const Flight own(game);
    const QTimer &timer = own.timer();
    EXPECT_EQ(timer.objectName(), QStringLiteral("Timer1"));
    EXPECT_EQ(timer.interval(), Timer1Interval);
    EXPECT_EQ(timer.timerType(), Qt::PreciseTimer);
    EXPECT_FALSE(timer.isSingleShot());
    EXPECT_FALSE(timer.isActive());
    EXPECT_EQ(own.findChild<QTimer *>(QStringLiteral("Timer1")), &timer);
}

// A whole run start and one long flight over a generated layout. For a look at the field
// afterwards, name a picture file in FLITTA_FLIGHT_SCREENSHOT; the test writes nothing else.
TEST_F(FlightTest, FlightOverAMeadowLeavesWholeFlowersAndALimeTrail)
{
    // Darker than the lime that erasing leaves, so that the trail shows.
    constexpr uint32_t Grass = 0x00A000;
    const uint32_t petals[] = {0x2020E0, 0xE0E0E0, 0x10C0F0, 0xC040A0, 0x4040FF, 0x805020};
    game.pictures = LoadSpeciesPictures([&](const std::string &file) {
        auto picture = std::make_shared<Picture>();
        picture->image = QImage(FlowerSide, FlowerSide, QImage::Format_RGB32);
        picture->image.fill(ColourToRgb(petals[file[1] - '1']));
        for (int y = 11; y < 20; ++y)
            for (int x = 11; x < 20; ++x)
                picture->image.setPixel(x, y, ColourToRgb(clYellow));
        return picture;
    });
    StartRunOn(game, LayOutMeadow(20261215, game.play.generator()));
    game.fieldPicture.FillField(Grass);
    DrawFlowers(game);
    const FieldPoint start = game.play.bee();
    const auto distance = [&](int32_t i) { return std::hypot(game.meadow()[i].x - start.x, game.meadow()[i].y - start.y); };
    int32_t farthest = 1;
    for (int32_t i = 2; i <= game.meadow().flowerCount(); ++i)
        if (distance(i) > distance(farthest))
            farthest = i;
    const QPoint target(game.meadow()[farthest].x + FlowerCentre, game.meadow()[farthest].y + FlowerCentre);

    EXPECT_TRUE(flyTo(target));
    if (const QByteArray shot = qgetenv("FLITTA_FLIGHT_SCREENSHOT"); !shot.isEmpty())
        game.fieldPicture.image().save(QString::fromLocal8Bit(shot));

    for (const Step &step : m_steps)
        ASSERT_TRUE(step.beeShown);
    const QImage flown = game.fieldPicture.image().copy();
    game.fieldPicture.FillField(Grass);
    DrawFlowers(game);
    DrawBee(game);
    const QImage expected = game.fieldPicture.image().copy();
    // Where the bee has been: the box of both frames around every anchor of the flight.
    std::vector<bool> flownOver(size_t{FieldSize} * FieldSize);
    for (const Step &step : m_steps)
        for (int dy = -2; dy <= 13; ++dy)
            for (int dx = -1; dx <= 14; ++dx) {
                const int x = step.anchor.x() + dx;
                const int y = step.anchor.y() + dy;
                if (x >= 0 && y >= 0 && x < FieldSize && y < FieldSize)
                    flownOver[size_t(y) * FieldSize + x] = true;
            }
    // Every flower is whole, the bee rests on top; only grass the bee crossed turned lime.
    int trail = 0;
    for (int y = 0; y < FieldSize; ++y)
        for (int x = 0; x < FieldSize; ++x) {
            if (flown.pixel(x, y) == expected.pixel(x, y))
                continue;
            ++trail;
            ASSERT_EQ(flown.pixel(x, y), ColourToRgb(clLime)) << x << "," << y;
            ASSERT_EQ(FlowerAt(game, x, y), 0) << x << "," << y;
            ASSERT_TRUE(flownOver[size_t(y) * FieldSize + x]) << x << "," << y;
        }
    EXPECT_GE(trail, static_cast<int>(m_steps.size()));
}

} // namespace

namespace {

// The flight on Qt's own event loop with its own Timer1.
class TimedFlightTest : public DisplayTest
{
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        m_application = std::make_unique<QCoreApplication>(m_argc, m_argv);
    }

    // A run start with the bee at rest at (100, 100) and one flower of no species whose
    // centre is `to`; then the press that flies there.
    void pressTowards(QPoint to)
    {
        Meadow meadow;
        meadow.flowers.push_back({to.x() - FlowerCentre, to.y() - FlowerCentre, 0, 0});
        meadow.beeX = 100;
        meadow.beeY = 100;
        game.play.Start(std::move(meadow));
        DrawBee(game);
        ASSERT_TRUE(game.play.Press(to.x(), to.y(), PlayOptions{}));
    }

    // Runs the event loop until the flight lands or fails; true when it landed.
    bool runUntilLanded(Flight &flight)
    {
        QEventLoop loop;
        bool landed = false;
        QObject::connect(&flight, &Flight::landed, &loop, [&] {
            landed = true;
            loop.quit();
        });
        QObject::connect(&flight, &Flight::failed, &loop, &QEventLoop::quit);
        // A flight ended by someone else says nothing: look now and then.
        QTimer ended;
        QObject::connect(&ended, &QTimer::timeout, &loop, [&] {
            if (!flight.underWay())
                loop.quit();
        });
        ended.start(Timer1Interval);
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        if (flight.underWay())
            loop.exec();
        return landed;
    }

private:
    int m_argc = 1;
    char m_name[16] = "display_tests";
    char *m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QCoreApplication> m_application;
};

// Its pace and its CPU use between ticks are measured by bench_flightwait, not here.
TEST_F(TimedFlightTest, FlightTakesATickPerStepOnItsOwnTimer)
{
    constexpr int Steps = 12;
    Flight flight{game};
    pressTowards({100 + Steps - 1, 100});
    flight.Show();
    EXPECT_TRUE(flight.timer().isActive());
    EXPECT_TRUE(runUntilLanded(flight));

    EXPECT_EQ(game.play.TickCount(), Steps);
    EXPECT_FALSE(flight.timer().isActive());
    EXPECT_EQ(game.play.bee(), (FieldPoint{100 + Steps - 1, 100}));
}

TEST_F(TimedFlightTest, ResetArrivingAsAnEventEndsTheFlight)
{
    Flight flight{game};
    QTimer::singleShot(3 * Timer1Interval, &flight, [&] {
        flight.Stop();
        Meadow meadow = game.meadow();
        meadow.beeX = 300;
        meadow.beeY = 300;
        game.play.Start(std::move(meadow));
    });
    pressTowards({400, 100});
    flight.Show();
    EXPECT_FALSE(runUntilLanded(flight));
    EXPECT_FALSE(flight.underWay());
    EXPECT_FALSE(flight.timer().isActive());
    EXPECT_EQ(game.play.bee(), (FieldPoint{300, 300}));
}

} // namespace
