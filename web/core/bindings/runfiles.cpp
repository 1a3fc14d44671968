// SPDX-License-Identifier: GPL-3.0-or-later
// Run files: writing one, the player's name as stored, reading a file or a result code.
#include "web/core/bindings/convert.h"

#include <emscripten/bind.h>

using namespace web::js;

namespace {

// Each header key is read with as<>: rules through RulesOf and flowers through IntsOf. The filled
// header and the log text then go to ComposeRunFile.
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

// The page's bytes are converted by BytesOf, and the reading is returned as an object.
val readRunFile(const val &bytes)
{
    return ReadingObject(ReadRunFile(BytesOf(bytes)));
}

// The reading has the same object shape as readRunFile's, so the page handles both alike.
val readResultCode(const std::string &code)
{
    return ReadingObject(ReadResultCode(code));
}

} // namespace

EMSCRIPTEN_BINDINGS(flitta_runfiles)
{
    using namespace emscripten;

    // Passed as a double, since the page sees every number as a JavaScript number.
    constant("runFileSizeLimit", static_cast<double>(RunFileSizeLimit));

    function("composeRunFile", GuardedCall<&composeRunFile>);
    function("storedPlayerName", GuardedCall<&storedPlayerName>);
    function("readRunFile", GuardedCall<&readRunFile>);
    function("readResultCode", GuardedCall<&readResultCode>);
}
