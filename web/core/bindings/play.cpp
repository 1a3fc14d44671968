// SPDX-License-Identifier: GPL-3.0-or-later
// The embind layer of Play: the page's game as the core plays it, converted to plain
// JavaScript values as flittacore.d.ts declares them.
#include "web/core/bindings/convert.h"

#include "core/bee.h"
#include "core/fieldcode.h"
#include "core/play.h"

#include <emscripten/bind.h>

#include <optional>
#include <string>

using emscripten::val;
using namespace web::js;

namespace {

// Starts from PlayOptions' defaults and overwrites only the keys that are present. An empty object
// {} therefore gives the default options, and a missing separator keeps the default separator.
PlayOptions optionsOf(const val &object)
{
    PlayOptions options;
    const auto flag = [&](const char *key, bool &into) {
        const val value = object[key];
        if (!value.isUndefined())
            into = value.as<bool>();
    };
    flag("costBenefit", options.costBenefit);
    flag("displaySummary", options.displaySummary);
    flag("randomSounds", options.randomSounds);
    flag("soundAfter15", options.soundAfter15);
    const val separator = object["separator"];
    if (!separator.isUndefined())
        options.separator = separator.as<std::string>();
    return options;
}

// The match is exact and case-sensitive, so "left" or "" throws invalid_argument. cursorMove calls
// this inside Guarded.
CursorDirection directionOf(const std::string &name)
{
    if (name == "Left")
        return CursorDirection::Left;
    if (name == "Right")
        return CursorDirection::Right;
    if (name == "Up")
        return CursorDirection::Up;
    if (name == "Down")
        return CursorDirection::Down;
    throw std::invalid_argument("No cursor direction " + name);
}

val pointObject(FieldPoint point)
{
    val result = val::object();
    result.set("x", point.x);
    result.set("y", point.y);
    return result;
}

// Both points, erased and bee, become {x, y} objects through pointObject, and repairs becomes an
// array.
val stepObject(const FlightStep &step)
{
    val result = val::object();
    result.set("erased", pointObject(step.erased));
    result.set("erasedFrame", step.erasedFrame);
    result.set("bee", pointObject(step.bee));
    result.set("wingFrame", step.wingFrame);
    result.set("repairs", ArrayOf(step.repairs));
    result.set("last", step.last);
    return result;
}

// The visit record becomes a nested object, and the closing lines become an array. The cue flags
// and the announcement pass as they are.
val bookingObject(const Booking &booking)
{
    val result = val::object();
    result.set("visit", RecordObject(booking.visit));
    result.set("line", booking.line);
    result.set("totalReward", booking.totalReward);
    result.set("totalCost", booking.totalCost);
    result.set("ratio", booking.ratio);
    result.set("closing", ArrayOf(booking.closing));
    result.set("announcement", booking.announcement);
    result.set("randomCue", booking.randomCue);
    result.set("endOfRunCue", booking.endOfRunCue);
    return result;
}

// The frame's pixels in painting order, each {dx, dy, colour}, the colour 0x00BBGGRR.
val beeFrame(int32_t wingFrame)
{
    val pixels = val::array();
    // Pixels are pushed in the order BeeFrameFor returns them, which keeps the painting order.
    for (const BeePixel &pixel : BeeFrameFor(wingFrame)) {
        val item = val::object();
        item.set("dx", pixel.dx);
        item.set("dy", pixel.dy);
        item.set("colour", pixel.colour);
        pixels.call<void>("push", item);
    }
    return pixels;
}

// The game as the page plays it.
class JsPlay
{
public:
    // The generator is seeded from the clock once, at construction, before any start.
    JsPlay() { m_play.generator().seedFromClock(); }

    // Converting the page's field and starting the play both happen inside Guarded, so an
    // unreadable field reaches the page as an error and not as a crash.
    void start(const val &field)
    {
        Guarded([&] { m_play.Start(FieldOf(field)); });
    }
    // Before the first start: 0, "" and the standard rules.
    uint32_t seed() const { return field().seed; }
    // Gives an empty string until a field has been started, because m_play.field() is empty until
    // then.
    std::string fieldCode() const { return m_play.field() ? EncodeFieldCode(*m_play.field()) : std::string(); }
    val rules() const { return RulesObject(field().rules); }
    val layout() const { return LayoutObject(m_play.meadow()); }
    // The bee's position object with the current wing frame added to it.
    val bee() const
    {
        val result = pointObject(m_play.bee());
        result.set("wingFrame", m_play.wingFrame());
        return result;
    }
    bool flying() const { return m_play.Flying(); }
    bool endOfRunNoticeDue() const { return m_play.EndOfRunNoticeDue(); }
    int32_t tickCount() const { return m_play.TickCount(); }
    int32_t visitCount() const { return m_play.run().VisitCount(); }
    val route() const { return ArrayOf(m_play.run().route()); }
    // The run's figures, the totals as the floats they are.
    int32_t lastFlower() const { return m_play.run().LastFlower(); }
    double totalReward() const { return m_play.run().TotalReward(); }
    double totalCost() const { return m_play.run().TotalCost(); }
    double rewardCostRatio() const { return m_play.run().RewardCostRatio(); }
    // True once the run is no longer active.
    bool runOver() const { return !m_play.run().RunActive(); }
    // Each lookup by flower index or by point runs inside Guarded, so an out-of-range argument
    // becomes a page error.
    int32_t flowerAt(int32_t px, int32_t py) const
    {
        return Guarded([&] { return m_play.meadow().FlowerAt(px, py); });
    }
    int32_t rewardOf(int32_t k) const
    {
        return Guarded([&] { return m_play.run().rewardOf(k); });
    }
    bool visited(int32_t k) const
    {
        return Guarded([&] { return m_play.run().visited(k); });
    }

    // Reads the options afresh on each press. The result is null when Press gives no takeoff;
    // otherwise it holds the visit record, the flight line and the number of steps.
    val press(int32_t px, int32_t py, const val &options)
    {
        return Guarded([&] {
            const std::optional<Takeoff> takeoff = m_play.Press(px, py, optionsOf(options));
            if (!takeoff)
                return val::null();
            val result = val::object();
            result.set("visit", RecordObject(takeoff->visit));
            result.set("line", takeoff->line);
            result.set("steps", takeoff->steps);
            return result;
        });
    }
    // Yields one flight step per call, or null once Tick has no step to give.
    val tick()
    {
        return Guarded([&] {
            const std::optional<FlightStep> step = m_play.Tick();
            return step ? stepObject(*step) : val::null();
        });
    }
    // Converts the options again for landing. The result is null when Land gives no booking;
    // otherwise it is the booking object.
    val land(const val &options)
    {
        return Guarded([&] {
            const std::optional<Booking> booking = m_play.Land(optionsOf(options));
            return booking ? bookingObject(*booking) : val::null();
        });
    }
    // Unlike the other calls that change the play, abandon is not wrapped in Guarded.
    void abandon() { m_play.Abandon(); }

    // The direction name is read inside Guarded, so an unknown name surfaces as a page error.
    int32_t cursorMove(int32_t from, const std::string &direction) const
    {
        return Guarded([&] { return m_play.CursorMove(from, directionOf(direction)); });
    }
    int32_t flowerNearestBee() const { return m_play.FlowerNearestBee(); }
    int32_t costFromBee(int32_t k) const
    {
        return Guarded([&] { return m_play.CostFromBee(k); });
    }
    std::string flowerDescription(int32_t k) const
    {
        return Guarded([&] { return m_play.FlowerDescription(k); });
    }

private:
    // A default FieldId stands in when no field has been started, so seed and rules can be read
    // before start.
    FieldId field() const { return m_play.field().value_or(FieldId{}); }

    // The only state. Every method reads it or changes it, and press, tick and land move it on.
    Play m_play;
};

} // namespace

// The play module exposes its constants, beeFrame and the Play class.
EMSCRIPTEN_BINDINGS(flitta_play)
{
    using namespace emscripten;

    // Timer1's period: a flight shows one step per tick.
    constant("flightStepMs", FlightStepMs);
    // Exported alongside flightStepMs as a fixed number on the module.
    constant("randomCueCount", RandomCueCount);
    // Registered directly and not through GuardedCall.
    function("beeFrame", &beeFrame);

    // seed, fieldCode, rules and layout are read as properties without a call; everything else is
    // a method.
    class_<JsPlay>("Play")
        .constructor<>()
        .function("start", &JsPlay::start)
        .property("seed", &JsPlay::seed)
        .property("fieldCode", &JsPlay::fieldCode)
        .property("rules", &JsPlay::rules)
        .property("layout", &JsPlay::layout)
        .function("bee", &JsPlay::bee)
        .function("flying", &JsPlay::flying)
        .function("endOfRunNoticeDue", &JsPlay::endOfRunNoticeDue)
        .function("tickCount", &JsPlay::tickCount)
        .function("visitCount", &JsPlay::visitCount)
        .function("route", &JsPlay::route)
        .function("lastFlower", &JsPlay::lastFlower)
        .function("totalReward", &JsPlay::totalReward)
        .function("totalCost", &JsPlay::totalCost)
        .function("rewardCostRatio", &JsPlay::rewardCostRatio)
        .function("runOver", &JsPlay::runOver)
        .function("flowerAt", &JsPlay::flowerAt)
        .function("rewardOf", &JsPlay::rewardOf)
        .function("visited", &JsPlay::visited)
        .function("press", &JsPlay::press)
        .function("tick", &JsPlay::tick)
        .function("land", &JsPlay::land)
        .function("abandon", &JsPlay::abandon)
        .function("cursorMove", &JsPlay::cursorMove)
        .function("flowerNearestBee", &JsPlay::flowerNearestBee)
        .function("costFromBee", &JsPlay::costFromBee)
        .function("flowerDescription", &JsPlay::flowerDescription);
}
