// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

// The languages Flitta speaks, and the one its texts are in now.
//
// Every text the core writes for people (the log's closing block, notices, the report,
// Class Results, the experiments and lesson plans) passes through Translate. The English
// text is the key, with a context that names where it is shown; the same (context, English)
// pair is one entry of the PO catalogues that both front ends read. With no translator set
// (the default, and always in English) Translate gives the English text byte for byte.
//
// The desktop sets a translator that asks Qt's compiled catalogues; the page sets one that
// looks in the catalogue its build made from the same PO files. lupdate finds the core's
// texts because Translate has QCoreApplication::translate's arguments.

struct Language {
    std::string_view code;       // as the catalogue's file is named: "de", "pt_BR", "zh_CN"
    std::string_view nativeName; // as its speakers write it, for the Language choice
    bool rightToLeft;
};

// English first, then every shipped translation.
std::span<const Language> Languages();

// The shipped language a tag asks for ("de-AT", "pt-BR", "pt", "zh-Hans-CN", "fr_FR.UTF-8",
// "en"), or nothing when none fits, so the caller falls back (system or browser, then English).
const Language *MatchLanguage(std::string_view tag);

// Gives the text of one entry in the language now chosen. count >= 0 picks a plural form
// and stands for "%n" in the text, as in Qt.
using Translator = std::function<std::string(const char *context, const char *english, const char *disambiguation, int count)>;

// Sets the translator for every later Translate; an empty one means English. Safe to call
// while background work translates: each Translate uses the translator of its moment.
void SetTranslator(Translator translator);

std::string Translate(const char *context, const char *english, const char *disambiguation = nullptr, int count = -1);
// A plural entry whose English for one differs from the rest: the chosen language's form for
// count (Translate(context, plural, nullptr, count)), or in English `one` when count is 1, as
// English has no catalogue of its own. Mark `plural` with QT_TRANSLATE_N_NOOP for lupdate.
std::string TranslatePlural(const char *context, const char *one, const char *plural, int count);

// The text with %1 ... %9 replaced by the values, in one pass (a value's own "%2" stays).
std::string WithArgs(std::string_view text, std::initializer_list<std::string_view> values);

// Marks a constant's English text as an entry of the catalogues, for lupdate, where the text
// is translated later (Translate(context, constant.data())); the same as Qt's own macro.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif
#ifndef QT_TRANSLATE_N_NOOP
#define QT_TRANSLATE_N_NOOP(scope, x) x
#endif
