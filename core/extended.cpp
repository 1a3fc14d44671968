// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/extended.h"

#include "core/checked.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

using Wide = unsigned __int128;

constexpr int ExtendedBits = 64;
constexpr int SingleBits = 24;
constexpr uint64_t TopBit = uint64_t{1} << 63;

// A positive value q * 2^exponent with q of exactly 64 significant bits.
struct Extended
{
    uint64_t q = 0;
    int exponent = 0;
};

int BitLength(Wide v)
{
    int bits = 0;
    while (v != 0) {
        v >>= 1;
        ++bits;
    }
    return bits;
}

// v (not 0) rounded to 64 significant bits, a half to the even neighbour; exact as a whole
// number again.
Wide RoundToExtended(Wide v)
{
    const int excess = BitLength(v) - ExtendedBits;
    if (excess <= 0)
        return v;
    const Wide unit = Wide{1} << excess;
    const Wide low = v & (unit - 1);
    const Wide half = unit >> 1;
    v -= low;
    if (low > half || (low == half && (v & unit) != 0))
        v += unit;
    return v;
}

// The extended value stored in single precision: its 64 bits rounded to 24, a half to the
// even neighbour.
float ToSingle(const Extended &value)
{
    constexpr int dropped = ExtendedBits - SingleBits;
    constexpr uint64_t half = uint64_t{1} << (dropped - 1);
    const uint64_t low = value.q & ((uint64_t{1} << dropped) - 1);
    uint64_t kept = value.q >> dropped;
    if (low > half || (low == half && (kept & 1) != 0))
        ++kept;
    return std::ldexp(static_cast<float>(kept), value.exponent + dropped);
}

// Whole-number square root: the largest r with r^2 <= v.
uint64_t SquareRootFloor(Wide v)
{
    Wide r = static_cast<Wide>(std::sqrt(static_cast<double>(v)));
    if (r == 0)
        r = 1;
    for (int i = 0; i < 3; ++i)
        r = (r + v / r) / 2;
    const Wide largest = (Wide{1} << 64) - 1;
    if (r > largest)
        r = largest;
    while (r * r > v)
        --r;
    while (r + 1 < (Wide{1} << 64) && (r + 1) * (r + 1) <= v)
        ++r;
    return static_cast<uint64_t>(r);
}

} // namespace

float ExtendedQuotient(int64_t a, int64_t b)
{
    if (b == 0)
        return a == 0 ? std::numeric_limits<float>::quiet_NaN()
                      : (a < 0 ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity());
    const bool negative = (a < 0) != (b < 0);
    const Wide divisor = static_cast<Wide>(b < 0 ? -static_cast<Wide>(b) : static_cast<Wide>(b));
    const Wide dividend = static_cast<Wide>(a < 0 ? -static_cast<Wide>(a) : static_cast<Wide>(a));
    if (dividend == 0)
        return negative ? -0.0f : 0.0f;
    // Long division, one bit at a time, until the quotient has 64 significant bits.
    Wide q = dividend / divisor;
    Wide r = dividend % divisor;
    int exponent = 0;
    // |a| < 2^63, so q has fewer than 64 bits here.
    while (q < TopBit) {
        q <<= 1;
        r <<= 1;
        if (r >= divisor) {
            q |= 1;
            r -= divisor;
        }
        --exponent;
    }
    // Round to 64 bits: the next bit and whether anything follows.
    r <<= 1;
    const bool half = r >= divisor;
    if (half)
        r -= divisor;
    if (half && (r != 0 || (q & 1) != 0)) {
        ++q;
        if (q == (Wide{1} << 64)) {
            q = TopBit;
            ++exponent;
        }
    }
    const float result = ToSingle({static_cast<uint64_t>(q), exponent});
    return negative ? -result : result;
}

float ExtendedSum(float total, int64_t amount)
{
    if (std::nearbyint(total) == total && std::fabs(total) < 0x1p62f && std::llabs(amount) < (int64_t{1} << 62))
        return static_cast<float>(static_cast<int64_t>(total) + amount);
    return static_cast<float>(static_cast<double>(total) + static_cast<double>(amount));
}

int32_t ExtendedRoundedLength(int64_t dx, int64_t dy)
{
    const Wide ax = static_cast<Wide>(dx < 0 ? -static_cast<Wide>(dx) : static_cast<Wide>(dx));
    const Wide ay = static_cast<Wide>(dy < 0 ? -static_cast<Wide>(dy) : static_cast<Wide>(dy));
    if (ax >= (Wide{1} << 62) || ay >= (Wide{1} << 62))
        ThrowOverflow("Invalid floating point operation");
    const Wide sum = RoundToExtended(RoundToExtended(ax * ax) + RoundToExtended(ay * ay));
    if (sum == 0)
        return 0;
    // Below 2^53 the sum is exact in double precision, and the correctly rounded double root
    // stored in single precision gives the same float: the root of a whole number that is not
    // a square lies further than 2^-49 of itself from every single-precision half-way point,
    // so neither a 53-bit nor a 64-bit first rounding can move it onto one.
    if (sum < (Wide{1} << 53))
        return Round(static_cast<double>(static_cast<float>(std::sqrt(static_cast<double>(sum)))));
    // sqrt(sum) = sqrt(sum x 4^j) / 2^j, with sum x 4^j scaled to hold 127 or 128 bits.
    int j = 0;
    Wide scaled = sum;
    while (BitLength(scaled) < 127) {
        scaled <<= 2;
        ++j;
    }
    uint64_t q = SquareRootFloor(scaled);
    int exponent = -j;
    // The root of a whole number is never a half, so the remainder alone decides.
    if (scaled - static_cast<Wide>(q) * q > q) {
        if (q == UINT64_MAX) {
            q = TopBit;
            ++exponent;
        } else {
            ++q;
        }
    }
    // scaled holds at least 127 bits, so its root holds 64.
    return Round(static_cast<double>(ToSingle({q, exponent})));
}
