// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The game's start-up routine, run before any window exists: the settings file into the
// live flags (or a new file on a first start), then the species table with its pictures.
// False when a species picture cannot be loaded: the program must not run half started.
bool LoadSettingsAndSpecies();

// Every layer's state as the program finds it before start-up, with no replacement
// installed in any desktop service's slot, so each gives the real service: the first step
// of the program, and of every test that runs the program anew.
void ResetProgramState();
