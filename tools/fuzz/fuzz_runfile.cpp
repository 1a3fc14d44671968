// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: the run-file reader (runreadercheck.h says what must hold).
#include "tools/fuzz/runreadercheck.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    if (const std::optional<std::string> broken = checkRunFile(input)) {
        std::fprintf(stderr, "Run reader rule broken: %s\n", broken->c_str());
        std::abort();
    }
    return 0;
}
