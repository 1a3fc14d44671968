// SPDX-License-Identifier: GPL-3.0-or-later
// A run as the page plays it, and the line of a flight.
#include "web/core/bindings/convert.h"

#include "core/fieldcode.h"
#include "web/core/facade.h"

#include <emscripten/bind.h>

#include <optional>

using namespace web::js;

namespace {

// Converts the points of web::FlightPath between the two positions into a JavaScript array.
val flightPath(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY)
{
    return ArrayOf(web::FlightPath(fromX, fromY, toX, toY));
}

// The run as the page holds it.
class JsRun
{
public:
    // Builds the WebRun inside Guarded, so a failing seed reaches the page as an error rather than
    // aborting the constructor.
    explicit JsRun(uint32_t seed)
        : m_run(Guarded([&] { return web::WebRun(seed); }))
    {}
    // Not registered with embind; the page reaches it only through runOnField.
    explicit JsRun(const FieldId &field)
        : m_run(field)
    {}
    uint32_t seed() const { return m_run.seed(); }
    std::string fieldCode() const { return EncodeFieldCode(m_run.field()); }
    val rules() const { return RulesObject(m_run.field().rules); }
    // Read from the run's meadow, not from the rules object.
    int32_t visitsPerRun() const { return run().meadow().visitsPerRun(); }
    val layout() const { return LayoutObject(run().meadow()); }
    // Returns null when WebRun's beginVisit gives no record. completeVisit takes a record object
    // of the same shape back, through RecordOf.
    val beginVisit(int32_t px, int32_t py)
    {
        return Guarded([&] {
            const std::optional<VisitRecord> record = m_run.beginVisit(px, py);
            return record ? RecordObject(*record) : val::null();
        });
    }
    bool completeVisit(const val &record)
    {
        return Guarded([&] { return m_run.completeVisit(RecordOf(record)); });
    }
    // Unlike JsPlay's flowerAt, this lookup is not wrapped in Guarded.
    int32_t flowerAt(int32_t px, int32_t py) const { return run().meadow().FlowerAt(px, py); }
    int32_t visitCount() const { return run().VisitCount(); }
    int32_t lastFlower() const { return run().LastFlower(); }
    double totalReward() const { return run().TotalReward(); }
    double totalCost() const { return run().TotalCost(); }
    double rewardCostRatio() const { return run().RewardCostRatio(); }
    bool runOver() const { return !run().RunActive(); }
    bool endOfRunNoticeDue() const { return run().EndOfRunNoticeDue(); }
    bool flying() const { return run().Flying(); }
    val route() const { return ArrayOf(run().route()); }
    int32_t beeX() const { return run().BeeX(); }
    int32_t beeY() const { return run().BeeY(); }
    bool visited(int32_t k) const
    {
        return Guarded([&] { return run().visited(k); });
    }
    int32_t rewardOf(int32_t k) const
    {
        return Guarded([&] { return run().rewardOf(k); });
    }
    // Goes through WebRun itself rather than the read-only Run view.
    int32_t costFromBee(int32_t k) const
    {
        return Guarded([&] { return m_run.costFromBee(k); });
    }

private:
    // A read-only view of the run that WebRun holds; the getters above use it.
    const Run &run() const { return m_run.run(); }

    web::WebRun m_run;
};

// Both the field conversion and the construction run inside Guarded, and the JsRun is returned by
// value.
JsRun runOnField(const val &field)
{
    return Guarded([&] { return JsRun(FieldOf(field)); });
}

} // namespace

EMSCRIPTEN_BINDINGS(flitta_run)
{
    using namespace emscripten;

    // Timer1's period (ui/flight.h, which the browser build does not compile).
    constant("flightStepMs", 25);

    function("flightPath", GuardedCall<&flightPath>);
    // Registered directly, because runOnField already guards its own body.
    function("runOnField", &runOnField);

    // Only the seed constructor is bound; a field-based Run comes from runOnField.
    class_<JsRun>("Run")
        .constructor<uint32_t>()
        .property("seed", &JsRun::seed)
        .property("fieldCode", &JsRun::fieldCode)
        .property("rules", &JsRun::rules)
        .function("visitsPerRun", &JsRun::visitsPerRun)
        .property("layout", &JsRun::layout)
        .function("beginVisit", &JsRun::beginVisit)
        .function("completeVisit", &JsRun::completeVisit)
        .function("flowerAt", &JsRun::flowerAt)
        .function("visitCount", &JsRun::visitCount)
        .function("lastFlower", &JsRun::lastFlower)
        .function("totalReward", &JsRun::totalReward)
        .function("totalCost", &JsRun::totalCost)
        .function("rewardCostRatio", &JsRun::rewardCostRatio)
        .function("runOver", &JsRun::runOver)
        .function("endOfRunNoticeDue", &JsRun::endOfRunNoticeDue)
        .function("flying", &JsRun::flying)
        .function("route", &JsRun::route)
        .function("beeX", &JsRun::beeX)
        .function("beeY", &JsRun::beeY)
        .function("visited", &JsRun::visited)
        .function("rewardOf", &JsRun::rewardOf)
        .function("costFromBee", &JsRun::costFromBee);
}
