// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// The game forms sums, quotients and roots in extended precision (a 64-bit significand)
// and stores them in single precision. These routines give exactly those bits with whole
// numbers alone, so every machine agrees, whatever its long double is.

// a / b rounded to a 64-bit significand, then to a float; both roundings to nearest, a
// half to the even neighbour. b must not be 0; a / 0 throws like any division by zero.
float ExtendedQuotient(int64_t a, int64_t b);

// total + amount, where total holds a whole number (as the game's totals do): formed
// exactly, then stored in single precision.
float ExtendedSum(float total, int64_t amount);

// Round(sqrt(dx^2 + dy^2)) where dx and dy are differences of single-precision values:
// squares and sum in extended precision, the root stored in single precision, then rounded
// to a whole number, a half to the even neighbour.
int32_t ExtendedRoundedLength(int64_t dx, int64_t dy);
