// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/liveflags.h"

// These starting values hold until LoadSettings sets each flag that a settings key points at.
bool PlayOpeningSound = true;
bool PlaySoundAfter15 = true;
bool PlayRandomSounds = true;
bool CostBenefitOption = true;
bool DisplaySummaryInfo = true;
bool DataOptionsDisabled = false;
