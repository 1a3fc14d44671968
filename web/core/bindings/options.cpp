// SPDX-License-Identifier: GPL-3.0-or-later
// The options: the whole-number rule their stored Boolean texts are read by.
#include "web/core/bindings/convert.h"

#include "core/wholenumber.h"

#include <emscripten/bind.h>

using namespace web::js;

namespace {

// null for a text that is no whole number.
val readWholeNumber(const std::string &text)
{
    const std::optional<int32_t> number = ParseWholeNumber(text);
    return number ? val(*number) : val::null();
}

} // namespace

EMSCRIPTEN_BINDINGS(flitta_options)
{
    emscripten::function("readWholeNumber", GuardedCall<&readWholeNumber>);
}
