// SPDX-License-Identifier: GPL-3.0-or-later
// A value that the settings text writer takes must read back as written; one that cannot
// must be refused. Found by the settings edit fuzzer (tools/fuzz): the writer stores
// surrounding blanks and quotes that the reader then trims or strips.
// Disabled until the writer refuses or protects such values; enable it with the fix.
#include "desktop/initext.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

TEST(IniReadBack, AWrittenValueReadsBackAsWrittenOrIsRefused)
{
    const std::string_view values[] = {" 1", "1 ", "\t1", "1\t", "\v1", "\f1", "\"1\"", "'x'", "\"\"", " "};
    const std::string_view texts[] = {"", "[Main]\r\nKey=0\r\n"};
    for (const std::string_view text : texts) {
        for (const std::string_view value : values) {
            SCOPED_TRACE("value \"" + std::string(value) + "\" into \"" + std::string(text) + "\"");
            std::string written;
            try {
                written = WriteIniValue(text, "Main", "Key", value);
            } catch (const std::invalid_argument &) {
                continue;
            }
            EXPECT_EQ(ReadIniValue(written, "Main", "Key"), std::optional<std::string>(value));
        }
    }
}

} // namespace
