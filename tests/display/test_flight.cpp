// SPDX-License-Identifier: GPL-3.0-or-later
// The flight, driven tick by tick through a scripted host: the line it follows, its pace,
// the frames it shows, the flowers it repairs, and a flight ended by a Reset.
#include "display/qtflighthost.h"
#include "core/random.h"
#include "tests/display/displayfixture.h"

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>

namespace {

// A step as the field shows it when the step's event processing runs.
struct Step
{
    QPoint anchor;
    int32_t frame = 0;
    int32_t tick = 0;
    int waitsBefore = 0; // waits for events since the step before
    bool beeShown = false;
    bool underWay = false;
};

// The test is the event loop: every wait brings exactly one timer event while the timer
// runs, and a test may add its own work to any event processing or wait.
class FlightTest : public DisplayTest, public FlightHost
{
protected:
    // More event processing than this in one flight means it polls instead of waiting.
    static constexpr int SpinLimit = 100000;

    void SetUp() override
    {
        DisplayTest::SetUp();
        SetFlightHost(this);
        m_watch = std::make_unique<FieldWatch>([this](const QRect &) {
            ++m_changes;
            m_drawnSinceProcessing = true;
        });
    }

    void processPendingEvents() override
    {
        if (++m_processCalls > SpinLimit)
            throw std::runtime_error("the flight polls without waiting");
        if (m_drawnSinceProcessing) {
            m_drawnSinceProcessing = false;
            m_steps.push_back({QPoint(TheGame().beeX, TheGame().beeY), TheGame().WingFrame, TickCount, m_waitsSinceStep, beeShownAt(TheGame().beeX, TheGame().beeY, TheGame().WingFrame),
                               FlightUnderWay()});
            m_waitsSinceStep = 0;
            if (onStepEnd)
                onStepEnd();
        }
    }

    void waitForEvents() override
    {
        if (!m_timerOn)
            throw std::runtime_error("waiting for a tick with the timer off never ends");
        ++m_waits;
        ++m_waitsSinceStep;
        Timer1Timer();
        if (onWait)
            onWait();
    }

    void setTimerEnabled(bool on) override
    {
        m_timerOn = on;
        m_timerSwitches.push_back(on);
    }

    // The bee at rest at `from`, then the flight to `to`.
    bool fly(QPoint from, QPoint to)
    {
        SetBeePos(from.x(), from.y());
        TheGame().WingFrame = 0;
        DrawBee();
        startWatching();
        return FlyTo(to.x(), to.y());
    }

    // Steps are told by drawing since the last event processing; drawing done before a
    // flight does not count.
    void startWatching()
    {
        m_changes = 0;
        m_drawnSinceProcessing = false;
        m_steps.clear();
        m_timerSwitches.clear();
    }

    static bool beeShownAt(int32_t x, int32_t y, int32_t frame)
    {
        for (const BeePixel &pixel : BeeFrameFor(frame)) {
            const int px = x + pixel.dx;
            const int py = y + pixel.dy;
            if (px >= 0 && py >= 0 && px < FieldSize && py < FieldSize && !fieldIs(px, py, pixel.colour))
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

    std::function<void()> onStepEnd;
    std::function<void()> onWait;
    std::vector<Step> m_steps;
    std::vector<bool> m_timerSwitches;
    bool m_timerOn = false;
    int m_waits = 0;
    int m_processCalls = 0;
    int m_changes = 0;

private:
    int m_waitsSinceStep = 0;
    bool m_drawnSinceProcessing = false;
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
        EXPECT_EQ(step.waitsBefore, 1) << "step " << k;
        EXPECT_TRUE(step.beeShown) << "step " << k;
        EXPECT_TRUE(step.underWay) << "step " << k;
    }
    EXPECT_EQ(m_waits, n);
    EXPECT_LE(m_processCalls, 3 * n);

    EXPECT_EQ(QPoint(TheGame().beeX, TheGame().beeY), c.to);
    EXPECT_EQ(TheGame().WingFrame, 0);
    EXPECT_FALSE(FlightUnderWay());
    EXPECT_FALSE(FlightUnderWay());
    EXPECT_EQ(m_timerSwitches, (std::vector<bool>{true, false}));
    EXPECT_TRUE(beeShownAt(TheGame().beeX, TheGame().beeY, 0));
}

INSTANTIATE_TEST_SUITE_P(StraightLines, FlightLineTest, ::testing::ValuesIn(LineCases),
                         [](const ::testing::TestParamInfo<LineCase> &info) { return "Line" + std::to_string(info.index); });

TEST_F(FlightTest, NothingIsDrawnBeforeTheFirstTick)
{
    onWait = [this] {
        if (m_waits == 1) {
            EXPECT_EQ(m_changes, 0);
        }
    };
    fly({100, 100}, {103, 100});
    EXPECT_EQ(m_steps.front().tick, 1);
}

TEST_F(FlightTest, TicksThatPassDuringAStepAreNotMadeUp)
{
    onStepEnd = [this] {
        if (m_steps.size() == 2)
            for (int i = 0; i < 3; ++i)
                Timer1Timer();
    };
    fly({100, 100}, {104, 102});

    std::vector<int32_t> ticks;
    std::vector<int> waits;
    for (const Step &step : m_steps) {
        ticks.push_back(step.tick);
        waits.push_back(step.waitsBefore);
    }
    EXPECT_EQ(ticks, (std::vector<int32_t>{1, 2, 5, 6, 7}));
    EXPECT_EQ(waits, (std::vector<int>{1, 1, 0, 1, 1}));
    EXPECT_EQ(anchors(), LineCases[0].anchors);
}

TEST_F(FlightTest, FlowerUnderTheAnchorIsRepairedOnTopOfTheOneUnderTheMiddle)
{
    constexpr uint32_t UnderMiddle = 0x0000C0;
    constexpr uint32_t UnderAnchor = 0xC00000;
    // Entry 2 holds the bee's middle (110, 110), entry 1 its anchor (100, 100); they
    // overlap from 105 to 110, where (110, 110) is clear of the bee in both frames.
    arrange({{QPoint(80, 80), solidPicture(FlowerSide, FlowerSide, UnderAnchor)}, {QPoint(105, 105), solidPicture(FlowerSide, FlowerSide, UnderMiddle)}});
    FillField(clLime);
    bool checked = false;
    onStepEnd = [&] {
        EXPECT_TRUE(fieldIs(110, 110, UnderAnchor));
        EXPECT_TRUE(fieldIs(135, 135, UnderMiddle));
        checked = true;
    };
    fly({100, 100}, {100, 100});
    EXPECT_TRUE(checked);
    // The finish draws every flower in index order: entry 2 ends on top.
    EXPECT_TRUE(fieldIs(110, 110, UnderMiddle));
}

TEST_F(FlightTest, FlowersTheProbesMissKeepLimeUntilTheFinishRedrawsAll)
{
    constexpr uint32_t Petal = 0x8000C0;
    // The bee leaves the flower at (100, 100) towards the left: once its anchor and middle
    // are both off the box, its wings still reach the flower's left edge.
    arrange({{QPoint(100, 100), solidPicture(FlowerSide, FlowerSide, Petal)}});
    FillField(clLime);
    DrawFlowers();
    std::vector<QPoint> limeOnFlower;
    onStepEnd = [&] {
        if (TheGame().beeX == 88)
            for (int y = 100; y <= 130; ++y)
                for (int x = 100; x <= 130; ++x)
                    if (fieldIs(x, y, clLime))
                        limeOnFlower.emplace_back(x, y);
    };
    fly({95, 95}, {80, 95});
    EXPECT_FALSE(limeOnFlower.empty());
    for (int y = 100; y <= 130; ++y)
        for (int x = 100; x <= 130; ++x)
            ASSERT_TRUE(fieldIs(x, y, Petal)) << x << "," << y;
}

TEST_F(FlightTest, DrawFlowersPaintsTheLayoutInIndexOrder)
{
    arrange({{QPoint(10, 10), solidPicture(FlowerSide, FlowerSide, clMaroon)},
             {QPoint(30, 30), solidPicture(FlowerSide, FlowerSide, clYellow)}});
    // A picture of a species no flower of the meadow has is not drawn.
    TheGame().pictures[2] = solidPicture(FlowerSide, FlowerSide, clBlack);
    DrawFlowers();
    EXPECT_TRUE(fieldIs(10, 10, clMaroon));
    EXPECT_TRUE(fieldIs(35, 35, clYellow));
    EXPECT_TRUE(fieldIs(60, 60, clYellow));
    EXPECT_TRUE(fieldIs(200, 200, clLime));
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
    // What the Reset routine does: end the flight, then lay out and draw the new run. It
    // comes after three steps, with the spread wings on the field.
    const auto reset = [&] {
        EndFlightNow();
        underWayAfterEnding = FlightUnderWay();
        FillField(clLime);
        SetBeePos(400, 400);
        DrawBee();
        changesAfterReset = m_changes;
    };
    if (GetParam().inWait)
        onWait = [&] {
            if (m_waits == 4)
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
    EXPECT_TRUE(underWayAfterEnding);
    EXPECT_FALSE(FlightUnderWay());
    EXPECT_FALSE(m_timerOn);
    EXPECT_EQ(m_timerSwitches, (std::vector<bool>{true, false}));
    EXPECT_EQ(QPoint(TheGame().beeX, TheGame().beeY), QPoint(400, 400));
    EXPECT_FALSE(FlightUnderWay());
    // The new bee was drawn in the resting frame, the one the next flight erases first.
    EXPECT_EQ(TheGame().WingFrame, 0);
    EXPECT_TRUE(beeShownAt(400, 400, 0));

    // The next flight starts clean: its first erase takes the whole new bee away.
    onWait = nullptr;
    onStepEnd = nullptr;
    startWatching();
    EXPECT_TRUE(FlyTo(430, 400));
    EXPECT_EQ(m_steps.size(), 31u);
    EXPECT_EQ(pixelsOf(clWhite).size(), size_t{BeeWingPixels});
    EXPECT_EQ(m_timerSwitches, (std::vector<bool>{true, false}));
}

INSTANTIATE_TEST_SUITE_P(Moments, FlightResetTest,
                         ::testing::Values(ResetMoment{"DuringTheWait", true}, ResetMoment{"AfterAStep", false}),
                         [](const ::testing::TestParamInfo<ResetMoment> &info) { return info.param.name; });

TEST_F(FlightTest, EndFlightNowWithoutAFlightChangesNothing)
{
    TheGame().WingFrame = 1;
    EndFlightNow();
    EXPECT_EQ(TheGame().WingFrame, 1);
    EXPECT_TRUE(m_timerSwitches.empty());
}

TEST_F(FlightTest, SecondFlightOrAFlightWithoutAnEventLoopIsRefusedWithoutHarm)
{
    onStepEnd = [this] {
        if (m_steps.size() == 1) {
            EXPECT_THROW(FlyTo(10, 10), std::logic_error);
        }
    };
    EXPECT_TRUE(fly({100, 100}, {102, 100}));
    EXPECT_EQ(anchors(), (std::vector<QPoint>{{100, 100}, {101, 100}, {102, 100}}));
    EXPECT_EQ(m_timerSwitches, (std::vector<bool>{true, false}));

    // The real host, with no application object to deliver its ticks.
    SetFlightHost(nullptr);
    ASSERT_NE(dynamic_cast<QtFlightHost *>(&FlightPacing()), nullptr);
    EXPECT_THROW(FlyTo(10, 10), std::logic_error);
    EXPECT_FALSE(FlightUnderWay());
    EXPECT_EQ(QPoint(TheGame().beeX, TheGame().beeY), QPoint(102, 100));
}

TEST_F(FlightTest, FlightCutShortByAnErrorLeavesTheTimerOffAndPressesFree)
{
    onStepEnd = [this] {
        if (m_steps.size() == 2)
            throw std::runtime_error("cut short");
    };
    EXPECT_THROW(fly({100, 100}, {110, 100}), std::runtime_error);
    EXPECT_FALSE(m_timerOn);
    EXPECT_FALSE(FlightUnderWay());
    EXPECT_FALSE(FlightUnderWay());
}

// A whole run start and one long flight over a generated layout; the field afterwards is
// written to field_after_flight.png in the current folder for a look.
TEST_F(FlightTest, FlightOverAMeadowLeavesWholeFlowersAndALimeTrail)
{
    // Darker than the lime that erasing leaves, so that the trail shows.
    constexpr uint32_t Grass = 0x00A000;
    const uint32_t petals[] = {0x2020E0, 0xE0E0E0, 0x10C0F0, 0xC040A0, 0x4040FF, 0x805020};
    TheGame().pictures = LoadSpeciesPictures([&](const std::string &file) {
        auto picture = std::make_shared<Picture>();
        picture->image = QImage(FlowerSide, FlowerSide, QImage::Format_RGB32);
        picture->image.fill(ColourToRgb(petals[file[1] - '1']));
        for (int y = 11; y < 20; ++y)
            for (int x = 11; x < 20; ++x)
                picture->image.setPixel(x, y, ColourToRgb(clYellow));
        return picture;
    });
    StartRunOn(LayOutMeadow(20261215, TheGame().generator));
    FillField(Grass);
    DrawFlowers();
    const QPoint start(TheGame().beeX, TheGame().beeY);
    const auto distance = [](int32_t i) { return std::hypot(TheGame().meadow()[i].x - TheGame().beeX, TheGame().meadow()[i].y - TheGame().beeY); };
    int32_t farthest = 1;
    for (int32_t i = 2; i <= TheGame().meadow().flowerCount(); ++i)
        if (distance(i) > distance(farthest))
            farthest = i;
    const QPoint target(TheGame().meadow()[farthest].x + FlowerCentre, TheGame().meadow()[farthest].y + FlowerCentre);

    EXPECT_TRUE(fly(start, target));
    FieldPicture().save("field_after_flight.png");

    for (const Step &step : m_steps)
        ASSERT_TRUE(step.beeShown);
    const QImage flown = FieldPicture().copy();
    FillField(Grass);
    DrawFlowers();
    DrawBee();
    const QImage expected = FieldPicture().copy();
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
            ASSERT_EQ(FlowerAt(x, y), 0) << x << "," << y;
            ASSERT_TRUE(flownOver[size_t(y) * FieldSize + x]) << x << "," << y;
        }
    EXPECT_GE(trail, static_cast<int>(m_steps.size()));
}

} // namespace
