// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// The game's colour numbers, laid out 0x00BBGGRR: the low byte is red.
constexpr uint32_t clBlack = 0x000000;
constexpr uint32_t clMaroon = 0x000080;
constexpr uint32_t clYellow = 0x00FFFF;
constexpr uint32_t clWhite = 0xFFFFFF;
constexpr uint32_t clLime = 0x00FF00;
