// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/compare.h"
#include "core/experiment.h"
#include "core/meadow.h"
#include "core/routes.h"
#include "core/run.h"
#include "core/runfile.h"

#include <emscripten/val.h>

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

// What every binding file shares: the core's values as plain JavaScript objects and arrays,
// as flittacore.d.ts declares them, and back; C++ errors as JavaScript Errors.

namespace web::js {

using emscripten::val;

// A C++ error reaches the page as a JavaScript Error with its message.
[[noreturn]] void ThrowError(const char *message);

template <typename F>
auto Guarded(F &&body) -> decltype(body())
{
    try {
        return body();
    } catch (const std::exception &e) {
        ThrowError(e.what());
    }
}

template <auto F>
struct Guard;
template <typename R, typename... A, R (*F)(A...)>
struct Guard<F>
{
    static R call(A... args)
    {
        return Guarded([&] { return F(args...); });
    }
};
// A free function bound with its errors turned into JavaScript Errors.
template <auto F>
constexpr auto GuardedCall = &Guard<F>::call;

// Whole numbers beyond 2^53 never occur in the game; int64 values pass as exact doubles.
val Number(int64_t value);

template <typename T>
val ArrayOf(const std::vector<T> &items)
{
    val array = val::array();
    for (const T &item : items)
        array.call<void>("push", item);
    return array;
}

template <typename T, std::size_t N>
val ArrayOf(const std::array<T, N> &items)
{
    return ArrayOf(std::vector<T>(items.begin(), items.end()));
}

std::vector<int32_t> IntsOf(const val &array);
// A string is taken as UTF-8 text; a Uint8Array byte for byte.
std::string BytesOf(const val &input);

// The settings of an experiment as the page holds them: each setting's index (the cost
// factor as n itself), the currency and the layout as their numbers.
val RulesObject(const Experiment &rules);
// A setting left out keeps the game's own; a setting outside its choices is an error.
Experiment RulesOf(const val &object);
// A meadow as the page names it: a seed (the standard rules), a field code of either
// version, or {seed, rules}.
FieldId FieldOf(const val &field);
// What the windows say of a meadow's rules.
void SetRuleTexts(val &object, const Experiment &rules);

val MeasuresArray(const Measures &measures);
Measures MeasuresOf(const val &array);
val SummaryObject(const MeasureSummary &summary);
// An empty summary for undefined or null.
MeasureSummary SummaryOf(const val &object);

val LayoutObject(const Meadow &layout);
val RecordObject(const VisitRecord &record);
VisitRecord RecordOf(const val &object);
val RouteObject(const Route &route);
val BestRouteObject(const BestRoute &best);
val ReadingObject(const RunReading &reading);

} // namespace web::js
