// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/checked.h"
#include "core/play.h"
#include "desktop/cuefiles.h"
#include "desktop/desktop.h"
#include "desktop/sound.h"

#include <QString>

#include <string>

static_assert(RandomCueFiles.size() == RandomCueCount, "the build names as many random cues as the play draws from");
// The random cues, numbered 1 to 5 as a booking names them.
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
// The cues a booked visit brings (the play has drawn them under the flags at the landing):
// its random cue, if any, then after the run's last visit "Ding.wav", which cuts it off.
void PlayBookingCues(const Desktop &desktop, const Booking &booking);
