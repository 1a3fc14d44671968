// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

struct Desktop;
struct GameState;

// The game's start-up routine, run before any window exists: the game's generator seeded
// from the clock, the settings file into the live flags (or a new file on a first start),
// then the species table with its pictures. False when a species picture cannot be loaded:
// the program must not run half started.
bool LoadSettingsAndSpecies(GameState &game, const Desktop &desktop);
