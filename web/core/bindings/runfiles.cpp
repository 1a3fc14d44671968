// SPDX-License-Identifier: GPL-3.0-or-later
// Run files: writing one and its name, the player's name as stored, reading a file or a
// result code.
#include "web/core/bindings/convert.h"

#include "core/filename.h"

#include <emscripten/bind.h>

using namespace web::js;

namespace {

std::string composeRunFile(const val &header, const std::string &logText)
{
    RunFileHeader h;
    h.seed = header["seed"].as<uint32_t>();
    h.rules = RulesOf(header["rules"]);
    h.player = header["player"].as<std::string>();
    h.saved = header["saved"].as<std::string>();
    h.version = header["version"].as<std::string>();
    h.flowers = IntsOf(header["flowers"]);
    return ComposeRunFile(h, logText);
}

std::string storedPlayerName(const std::string &name)
{
    return StoredPlayerName(name);
}

val readRunFile(const val &bytes)
{
    return ReadingObject(ReadRunFile(BytesOf(bytes)));
}

val readResultCode(const std::string &code)
{
    return ReadingObject(ReadResultCode(code));
}

std::string fileNameSafe(const std::string &text)
{
    return FileNameSafe(text);
}

// when: {year, month (1 to 12), day, hour, minute, second, offsetMinutes}, the local time.
LocalTime localTimeOf(const val &when)
{
    const auto field = [&](const char *name) { return when[name].isUndefined() ? 0 : when[name].as<int>(); };
    return {field("year"), field("month"), field("day"), field("hour"), field("minute"), field("second"), field("offsetMinutes")};
}

std::string runFileName(const std::string &player, const val &field, const val &when)
{
    return RunFileName(player, FieldOf(field), localTimeOf(when));
}

std::string savedTimeText(const val &when)
{
    return SavedTimeText(localTimeOf(when));
}

} // namespace

EMSCRIPTEN_BINDINGS(flitta_runfiles)
{
    using namespace emscripten;

    constant("runFileSizeLimit", static_cast<double>(RunFileSizeLimit));

    function("composeRunFile", GuardedCall<&composeRunFile>);
    function("storedPlayerName", GuardedCall<&storedPlayerName>);
    function("fileNameSafe", GuardedCall<&fileNameSafe>);
    function("runFileName", GuardedCall<&runFileName>);
    function("savedTimeText", GuardedCall<&savedTimeText>);
    function("readRunFile", GuardedCall<&readRunFile>);
    function("readResultCode", GuardedCall<&readResultCode>);
}
