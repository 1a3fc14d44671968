// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: one edit of a settings text (inieditcheck.h says what must hold).
// FLITTA_FUZZ_READBACK=reader lets a run look past values the writer cannot give back.
#include "tools/fuzz/inieditcheck.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

ReadBack readBackFromEnvironment()
{
    const char *mode = std::getenv("FLITTA_FUZZ_READBACK");
    return mode != nullptr && std::strcmp(mode, "reader") == 0 ? ReadBack::AsReaderSeesIt : ReadBack::Exact;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const ReadBack readBack = readBackFromEnvironment();
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    if (const std::optional<std::string> broken = CheckIniEdit(input, readBack)) {
        std::fprintf(stderr, "INI edit rule broken: %s\n", broken->c_str());
        std::abort();
    }
    return 0;
}
