// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

#include <cstdint>

// Writes a whole number into a byte array at a byte offset, least significant byte first,
// as the fields of a bitmap file are stored.
inline void PutU32(QByteArray &bytes, int at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFFu);
}

inline void PutU16(QByteArray &bytes, int at, uint16_t value)
{
    bytes[at] = static_cast<char>(value & 0xFFu);
    bytes[at + 1] = static_cast<char>(value >> 8);
}
