// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

// Checked whole-number arithmetic and rounding: an overflow or an index outside a table is
// an error with a message, never a wrap-around.

[[noreturn]] void ThrowOverflow(const char *what);
[[noreturn]] void ThrowRangeError(int32_t index, int size);

inline int32_t CheckedAdd(int32_t a, int32_t b)
{
    int32_t r;
    if (__builtin_add_overflow(a, b, &r))
        ThrowOverflow("Integer overflow");
    return r;
}

inline int32_t CheckedSub(int32_t a, int32_t b)
{
    int32_t r;
    if (__builtin_sub_overflow(a, b, &r))
        ThrowOverflow("Integer overflow");
    return r;
}

inline int32_t CheckedMul(int32_t a, int32_t b)
{
    int32_t r;
    if (__builtin_mul_overflow(a, b, &r))
        ThrowOverflow("Integer overflow");
    return r;
}

inline int32_t CheckedAbs(int32_t a)
{
    return a < 0 ? CheckedSub(0, a) : a;
}

// Round to the nearest whole number, a half to the even neighbour (the default
// floating-point rounding mode), refusing what does not fit in 32 bits.
inline int32_t Round(double v)
{
    const double r = std::nearbyint(v);
    if (!(r >= -2147483648.0 && r <= 2147483647.0))
        ThrowOverflow("Invalid floating point operation");
    return static_cast<int32_t>(r);
}

// A table numbered 1 to N, as the game's tables are; an index outside raises an error.
template <typename T, int N>
class Table
{
public:
    static constexpr int Size = N;

    constexpr T &operator[](int32_t i)
    {
        check(i);
        return m_items[static_cast<std::size_t>(i - 1)];
    }
    constexpr const T &operator[](int32_t i) const
    {
        check(i);
        return m_items[static_cast<std::size_t>(i - 1)];
    }
    void clear() { m_items = {}; }

private:
    static constexpr void check(int32_t i)
    {
        if (i < 1 || i > N)
            ThrowRangeError(i, N);
    }
    std::array<T, N> m_items{};
};
