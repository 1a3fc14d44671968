// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The six live flags, named after their keys in the settings file. All hold their
// values before the first window is created.
extern bool PlayOpeningSound;
extern bool PlaySoundAfter15;
extern bool PlayRandomSounds;
extern bool CostBenefitOption;
extern bool DisplaySummaryInfo;
extern bool DataOptionsDisabled;
