// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// The bytes as one line of ASCII text: "\" and every byte outside printable ASCII as \xNN.
std::string Printable(std::string_view bytes);
