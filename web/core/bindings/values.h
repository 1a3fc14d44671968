// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The conversions every part of the embind layer shares: errors, numbers, arrays, rules,
// fields, layouts and visits as plain JavaScript values, as flittacore.d.ts declares them.
#include "web/core/facade.h"

#include "core/experiment.h"
#include "core/meadow.h"
#include "core/run.h"

#include <emscripten/val.h>

#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

namespace bindings {

using emscripten::val;

// A C++ error reaches the page as a JavaScript Error with its message.
[[noreturn]] inline void throwError(const char *message)
{
    val::global("Error").new_(std::string(message)).throw_();
}

template <typename F>
auto guarded(F &&body) -> decltype(body())
{
    try {
        return body();
    } catch (const std::exception &e) {
        throwError(e.what());
    }
}

template <auto F>
struct Guard;
template <typename R, typename... A, R (*F)(A...)>
struct Guard<F>
{
    static R call(A... args)
    {
        return guarded([&] { return F(args...); });
    }
};
template <auto F>
constexpr auto Guarded = &Guard<F>::call;

// Whole numbers beyond 2^53 never occur in the game; int64 values pass as exact doubles.
inline val number(int64_t value)
{
    return val(static_cast<double>(value));
}

template <typename T>
inline val arrayOf(const std::vector<T> &items)
{
    val array = val::array();
    for (const T &item : items)
        array.call<void>("push", item);
    return array;
}

inline std::vector<int32_t> intsOf(const val &array)
{
    std::vector<int32_t> items;
    const auto length = array["length"].as<unsigned>();
    items.reserve(length);
    for (unsigned i = 0; i < length; ++i)
        items.push_back(array[i].as<int32_t>());
    return items;
}

// The settings of an experiment as the page holds them: each setting's index (the cost
// factor as n itself), the currency and the layout as their numbers.
inline val rulesObject(const Experiment &rules)
{
    val result = val::object();
    result.set("currency", static_cast<int32_t>(rules.currency));
    result.set("handling", rules.handling);
    result.set("costFactor", rules.costFactor);
    result.set("rewards", rules.rewards);
    result.set("counts", rules.counts);
    result.set("layout", static_cast<int32_t>(rules.layout));
    result.set("visits", rules.visits);
    return result;
}

// A setting left out keeps the game's own; a setting outside its choices is an error.
inline Experiment rulesOf(const val &object)
{
    Experiment rules;
    if (object.isUndefined() || object.isNull())
        return rules;
    const auto take = [&](const char *key, int32_t &into) {
        const val value = object[key];
        if (!value.isUndefined())
            into = value.as<int32_t>();
    };
    int32_t currency = static_cast<int32_t>(rules.currency);
    int32_t layout = static_cast<int32_t>(rules.layout);
    take("currency", currency);
    take("handling", rules.handling);
    take("costFactor", rules.costFactor);
    take("rewards", rules.rewards);
    take("counts", rules.counts);
    take("layout", layout);
    take("visits", rules.visits);
    rules.currency = static_cast<Currency>(currency);
    rules.layout = static_cast<Layout>(layout);
    if (currency < 0 || currency > 1 || layout < 0 || layout > 3 || !rules.valid())
        throw std::invalid_argument("These settings name no experiment");
    return rules;
}

// A meadow as the page names it: a seed (the standard rules), a field code of either
// version, or {seed, rules}.
inline FieldId fieldOf(const val &field)
{
    if (field.isNumber())
        return {field.as<uint32_t>(), Experiment{}};
    if (field.isString())
        return web::FieldOfCode(field.as<std::string>());
    return {field["seed"].as<uint32_t>(), rulesOf(field["rules"])};
}

inline val layoutObject(const Meadow &layout)
{
    val flowers = val::array();
    for (const flower &f : layout.flowers) {
        val item = val::object();
        item.set("name", std::string(f.name()));
        item.set("x", f.x);
        item.set("y", f.y);
        item.set("centreX", f.centreX());
        item.set("centreY", f.centreY());
        item.set("species", f.species);
        item.set("reward", f.reward);
        flowers.call<void>("push", item);
    }
    val result = val::object();
    result.set("flowers", flowers);
    result.set("beeX", layout.beeX);
    result.set("beeY", layout.beeY);
    result.set("visitsPerRun", layout.visitsPerRun());
    return result;
}

inline val recordObject(const VisitRecord &record)
{
    val result = val::object();
    result.set("number", record.number);
    result.set("index", record.index);
    result.set("name", record.name);
    result.set("reward", record.reward);
    result.set("cost", record.cost);
    // A float passed on as a double keeps its value exactly.
    result.set("ratio", static_cast<double>(record.ratio));
    result.set("targetX", record.targetX);
    result.set("targetY", record.targetY);
    result.set("runEnded", record.runEnded);
    return result;
}

} // namespace bindings
