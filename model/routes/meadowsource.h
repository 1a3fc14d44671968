// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/fieldcode/fieldcode.h"
#include "model/routes/routes.h"

// Route meadows from the game's layouts: centre points are corner + 10.
RouteMeadow MeadowFromLayout(const FieldLayout &layout);
// A snapshot of the game's own tables (flowers 1 to 100 with their species' full
// rewards, and the bee's start), taken right after a run start.
RouteMeadow MeadowFromTables();
