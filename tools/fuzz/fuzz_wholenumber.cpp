// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: the settings file's whole-number rule against a plain reference.
#include "tools/fuzz/wholenumbercheck.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    if (const std::optional<std::string> broken = CheckWholeNumber(text)) {
        std::fprintf(stderr, "Whole-number rule broken: %s\n", broken->c_str());
        std::abort();
    }
    return 0;
}
