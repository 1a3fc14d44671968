// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The six live flags, named after their keys in the settings file, at their values before
// the settings file is read.
struct LiveFlags
{
    bool PlayOpeningSound = true;
    bool PlaySoundAfter15 = true;
    bool PlayRandomSounds = true;
    bool CostBenefitOption = true;
    bool DisplaySummaryInfo = true;
    bool DataOptionsDisabled = false;

    bool operator==(const LiveFlags &) const = default;
};
