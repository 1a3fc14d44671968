// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "desktop/liveflags.h"

#include "desktop/inifile.h"
#include "desktop/settingkeys.h"

#include <QCoreApplication>
#include <QLatin1String>
#include <QString>

#include <functional>
#include <string>

// The settings file (beside the executable, or in the user's settings folder when the
// executable's folder cannot be written), its start-up load and its Reset re-read.

inline constexpr QLatin1String FirstStartNoticeText{QT_TRANSLATE_NOOP("Main", "Setting Basic Configuration")};
inline constexpr QLatin1String FirstStartNoticeCaption{QT_TRANSLATE_NOOP("Main", "Info Box")};

// The program's settings: the settings file, and the live flags as start-up read them
// from it and the options windows set them since.
struct Settings
{
    QString file;
    LiveFlags flags;
};

// "Flitta.ini" in the folder of the running executable, whatever the current folder, when
// that file can be written there; otherwise in the user's settings folder (see
// ChooseSettingsFilePath). Needs the QCoreApplication to exist (throws std::logic_error
// otherwise, rather than guess a folder).
QString SettingsFilePath();

// Where the settings file goes when the program's own folder cannot be written (a system
// install): "flitta" in the user's configuration folder, $XDG_CONFIG_HOME or else
// ~/.config. Only the path; nothing is created.
QString UserSettingsFolder();
// "Flitta.ini" in programFolder when this user can create or replace it there (the folder
// is writable, or the file exists and is writable); otherwise in userFolder, created with
// its missing parents (owner-only) when needed, when it can be written there. When neither
// place can be written, the one that already holds the file, programFolder first, so the
// write error names a file that exists, or else the one in programFolder.
QString ChooseSettingsFilePath(const QString &programFolder, const QString &userFolder);

// What start-up shows the player. Either may be left empty to show nothing.
struct StartupPrompts
{
    // The first-start notice: a modal box with FirstStartNoticeText, caption
    // FirstStartNoticeCaption, an OK button only and no icon. Start-up waits for it.
    std::function<void()> showFirstStartNotice;
    // A settings write that failed at start-up: "Unable to write to " and the file's path.
    std::function<void(const std::string &message)> showError;
};

// The settings half of the start-up routine, before any window exists, in this order:
// if section Main holds a key, write Version, then read the six
// live flags from the file (a missing key gives its default and is not added); otherwise
// show the first-start notice, write the seven keys in table order and set the flags to
// the values written.
// A write that fails is reported through showError once, no further key is written, and
// start-up goes on: when section Main held a key the flags still come from the file as it
// is; on a first start they take the first-start values. Either way all six flags are set.
void LoadSettings(Settings &settings, const StartupPrompts &prompts);


// The first step of every Reset: CostBenefitOption and DisplaySummaryInfo from the file.
void ReReadDisplaySettings(Settings &settings);

// A Boolean key read with its own default from the key table.
bool ReadSetting(const IniFile &ini, const SettingKey &key);
// A Boolean key written as "1" or "0"; throws as IniFile::WriteString does.
void WriteSetting(IniFile &ini, const SettingKey &key, bool value);
