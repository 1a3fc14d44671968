// SPDX-License-Identifier: GPL-3.0-or-later
// The languages: the shipped ones, the tag rule that picks one, and the translator through
// which the core's texts come from the page's catalogue.
#include "web/core/bindings/convert.h"

#include "core/language.h"

#include <emscripten/bind.h>

using namespace web::js;

namespace {

val languageObject(const Language &language)
{
    val object = val::object();
    object.set("code", std::string(language.code));
    object.set("nativeName", std::string(language.nativeName));
    object.set("rightToLeft", language.rightToLeft);
    return object;
}

val languages()
{
    val array = val::array();
    for (const Language &language : Languages())
        array.call<void>("push", languageObject(language));
    return array;
}

// null where no shipped language fits the tag.
val matchLanguage(const std::string &tag)
{
    const Language *language = MatchLanguage(tag);
    return language == nullptr ? val::null() : languageObject(*language);
}

// lookup(context, english, disambiguation, count) gives the text; null or undefined means English.
void setTranslator(val lookup)
{
    if (lookup.isNull() || lookup.isUndefined()) {
        SetTranslator({});
        return;
    }
    SetTranslator([lookup](const char *context, const char *english, const char *disambiguation, int count) {
        const val text = lookup(std::string(context), std::string(english),
                                disambiguation == nullptr ? val::undefined() : val(std::string(disambiguation)), count);
        return text.isString() ? text.as<std::string>() : std::string(english);
    });
}

} // namespace

EMSCRIPTEN_BINDINGS(flitta_language)
{
    emscripten::function("languages", GuardedCall<&languages>);
    emscripten::function("matchLanguage", GuardedCall<&matchLanguage>);
    emscripten::function("setTranslator", GuardedCall<&setTranslator>);
}
