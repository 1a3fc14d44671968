// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/checked.h"
#include "desktop/cuefiles.h"
#include "desktop/desktop.h"
#include "desktop/sound.h"

#include <QString>

#include <string>

class RandomGenerator;

constexpr int RandomCueCount = static_cast<int>(RandomCueFiles.size());
// The random cues, numbered 1 to 5.
inline constexpr Table<const char *, RandomCueCount> RandomCues = [] {
    Table<const char *, RandomCueCount> cues;
    for (int n = 1; n <= RandomCueCount; ++n)
        cues[n] = RandomCueFiles[static_cast<size_t>(n - 1)];
    return cues;
}();

// Plays the named wave file in the background and returns at once; reports nothing. A bare
// name is looked for in the current folder, then in the program's own folder; a file found
// in neither gives the desktop's default sound.
void PlayCue(SoundService &sound, const std::string &fileName);

// The cues go to the desktop's sound when the settings' live flags have them on.
// The opening cue, at start-up: "Tada.wav" when PlayOpeningSound is on.
void PlayOpeningCue(const Desktop &desktop);
// The cue step after every accepted visit: when PlayRandomSounds is on, one random real is
// drawn from the game's generator, and only when it falls below 1 in 100 a second draw
// picks one of the RandomCues.
void PlayRandomCue(const Desktop &desktop, RandomGenerator &generator);
// After the fifteenth visit, right after PlayRandomCue: "Ding.wav" when PlaySoundAfter15 is on.
void PlayEndOfRunCue(const Desktop &desktop);
