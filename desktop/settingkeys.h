// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "desktop/liveflags.h"
#include "desktop/version.h"

#include <QLatin1String>

#include <array>

// Every key of the settings file with its defaults, the one place their names are spelt.

struct SettingKey
{
    QLatin1String name;
    // Boolean keys: the value when the key is missing or its text is no whole number.
    bool readDefault;
    // The text a first start writes; empty for a key written only when the player sets it.
    QLatin1String firstStartText;
    // The live flag named after the key; none for Version.
    bool LiveFlags::*liveFlag;
};

inline constexpr QLatin1String SettingsSection{"Main"};
inline constexpr QLatin1String SettingsFileName{"Flitta.ini"};
// With its length given, so no null test on the array's address is needed: a sanitizer build
// does not take that test as a constant expression.
inline constexpr QLatin1String ProgramVersion{ProgramVersionText, sizeof(ProgramVersionText) - 1};
inline constexpr QLatin1String TrueSettingText{"1"};
inline constexpr QLatin1String FalseSettingText{"0"};

// Version is written at every start and read by nothing, so its read default is unused.
inline constexpr SettingKey KeyVersion{QLatin1String("Version"), false, ProgramVersion, nullptr};
inline constexpr SettingKey KeyPlayOpeningSound{QLatin1String("PlayOpeningSound"), true, TrueSettingText,
                                                &LiveFlags::PlayOpeningSound};
inline constexpr SettingKey KeyPlaySoundAfter15{QLatin1String("PlaySoundAfter15"), true, TrueSettingText,
                                                &LiveFlags::PlaySoundAfter15};
inline constexpr SettingKey KeyCostBenefitOption{QLatin1String("CostBenefitOption"), true, TrueSettingText,
                                                 &LiveFlags::CostBenefitOption};
inline constexpr SettingKey KeyDisplaySummaryInfo{QLatin1String("DisplaySummaryInfo"), true, TrueSettingText,
                                                  &LiveFlags::DisplaySummaryInfo};
inline constexpr SettingKey KeyPlayRandomSounds{QLatin1String("PlayRandomSounds"), true, TrueSettingText,
                                                &LiveFlags::PlayRandomSounds};
inline constexpr SettingKey KeyDataOptionsDisabled{QLatin1String("DataOptionsDisabled"), false, FalseSettingText,
                                                   &LiveFlags::DataOptionsDisabled};
// Whether the run report opens by itself at the end of a run: written only when the player
// changes it in the report window, read by that window alone.
inline constexpr SettingKey KeyOpenReportAtRunEnd{QLatin1String("OpenReportAtRunEnd"), true, QLatin1String(),
                                                  nullptr};
// The player's name as Save Run last took it: text, written only when the player saves a
// run under a name, read by Save Run alone.
inline constexpr SettingKey KeyPlayerName{QLatin1String("PlayerName"), false, QLatin1String(), nullptr};

// Where the class's copy of flitta.html is published: text, empty by default, written only
// when the teacher changes it in the projector window, read by that window alone.
inline constexpr SettingKey KeyClassPageAddress{QLatin1String("ClassPageAddress"), false, QLatin1String(), nullptr};

// The language the player chose in Options > Language: its catalogue's code ("de", "pt_BR"),
// written only when the player chooses one; missing or damaged means the system's language.
inline constexpr SettingKey KeyLanguage{QLatin1String("Language"), false, QLatin1String(), nullptr};

inline constexpr int SettingKeyCount = 11;
// All keys; those a first start writes come first, in the order it writes them.
inline constexpr std::array<SettingKey, SettingKeyCount> SettingKeys{
    KeyVersion,           KeyPlayOpeningSound, KeyPlaySoundAfter15,    KeyCostBenefitOption,
    KeyDisplaySummaryInfo, KeyPlayRandomSounds, KeyDataOptionsDisabled, KeyOpenReportAtRunEnd, KeyPlayerName,
    KeyClassPageAddress,  KeyLanguage,
};
