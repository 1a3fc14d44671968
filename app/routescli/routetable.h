// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/routes.h"

#include <QStringList>

#include <string>

// Exit status of a refused code or bad options.
constexpr int RefusedStatus = 2;

// flitta-routes CODE [--visits N] [--time-limit SECONDS] | --bench N: the whole command
// line, program name first. Returns the exit status.
int RunRouteTable(const QStringList &arguments);

// A non-negative number with the given decimals and a point, whatever the regional settings.
std::string DecimalText(double value, int decimals);
// A route's value with four decimals and a point, rounded half up from the exact fraction.
std::string RatioText(int64_t reward, int64_t cost);
