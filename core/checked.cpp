// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/checked.h"

void ThrowOverflow(const char *what)
{
    throw std::overflow_error(what);
}

// The message uses the same one-based numbering as Table, so index 0 in a table of 5 reads "index
// 0 outside 1..5".
void ThrowRangeError(int32_t index, int size)
{
    throw std::out_of_range("Range check error: index " + std::to_string(index) + " outside 1.."
                            + std::to_string(size));
}
