// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <charconv>
#include <cstddef>
#include <cstdio>
#include <system_error>

// Debian's emscripten (3.1.6) ships a libc++ without std::to_chars for floating point. The
// one form the shared sources use, fixed notation with a precision, is defined by the
// standard as printf's "%.*f" in the C locale, which musl's printf gives exactly; the
// module's build (module/CMakeLists.txt) puts this in front of the core's sources.
namespace std {

inline to_chars_result to_chars(char *first, char *last, double value, chars_format format, int precision)
{
    const std::ptrdiff_t room = last - first;
    if (format != chars_format::fixed || room <= 0)
        return {last, errc::value_too_large};
    // snprintf ends the text with a NUL: it fits when the text alone is shorter than room.
    const int length = std::snprintf(first, static_cast<std::size_t>(room), "%.*f", precision, value);
    if (length < 0 || length >= room)
        return {last, errc::value_too_large};
    return {first + length, errc{}};
}

} // namespace std
