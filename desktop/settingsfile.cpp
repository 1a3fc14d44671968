// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/settingsfile.h"


#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>

#include <stdexcept>

namespace {

constexpr QLatin1String UserSettingsSubfolder{"flitta"};

bool accessible(const QString &path, int mode)
{
    // The path goes through QFile::encodeName so access() gets the file system's byte form; only a
    // 0 result counts as allowed.
    return ::access(QFile::encodeName(path).constData(), mode) == 0;
}

// access() asks with this user's rights (and ACLs), which the file's mode bits alone do not show.
bool canWriteSettingsIn(const QString &folder)
{
    // Write and search rights on the folder let the file be created or replaced; failing that, an
    // existing file that is readable and writable can still be rewritten where it is.
    return accessible(folder, W_OK | X_OK) || accessible(folder + QLatin1Char('/') + SettingsFileName, R_OK | W_OK);
}

// Folders created for the user's settings are the user's alone, as the XDG base directory rules ask.
bool makeUserFolder(const QString &folder)
{
    // An existing folder ends the recursion, so only the missing tail of the path is created,
    // parents first.
    if (QFileInfo(folder).isDir())
        return true;
    const QString parent = QFileInfo(folder).path();
    // A path that is its own parent (the root) was never found as a folder, so the chain cannot be
    // built.
    if (parent == folder || !makeUserFolder(parent))
        return false;
    // A failed mkdir still counts when the folder exists now, for instance when another process
    // made it in the meantime.
    return QDir().mkdir(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)
        || QFileInfo(folder).isDir();
}

} // namespace

QString UserSettingsFolder()
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // Empty when Qt knows no configuration location; the chooser then stays with the program's
    // folder.
    return config.isEmpty() ? QString() : config + QLatin1Char('/') + UserSettingsSubfolder;
}

QString ChooseSettingsFilePath(const QString &programFolder, const QString &userFolder)
{
    // cleanPath drops a trailing or doubled separator, so "/opt/flitta/" gives
    // "/opt/flitta/Flitta.ini".
    const QString besideProgram = QDir::cleanPath(programFolder) + QLatin1Char('/') + SettingsFileName;
    if (canWriteSettingsIn(programFolder))
        return besideProgram;
    if (userFolder.isEmpty())
        return besideProgram;
    const QString cleanUserFolder = QDir::cleanPath(userFolder);
    const QString inUserFolder = cleanUserFolder + QLatin1Char('/') + SettingsFileName;
    // An existing user file with none beside the program is taken without a write test, so a later
    // write error names that file.
    if (QFileInfo::exists(inUserFolder) && !QFileInfo::exists(besideProgram))
        return inUserFolder;
    if (makeUserFolder(cleanUserFolder) && canWriteSettingsIn(cleanUserFolder))
        return inUserFolder;
    return besideProgram;
}

QString SettingsFilePath()
{
    if (QCoreApplication::instance() == nullptr)
        throw std::logic_error("The settings file's folder is known only once the application exists");
    return ChooseSettingsFilePath(QCoreApplication::applicationDirPath(), UserSettingsFolder());
}

bool ReadSetting(const IniFile &ini, const SettingKey &key)
{
    return ini.ReadBool(SettingsSection, key.name, key.readDefault);
}

void WriteSetting(IniFile &ini, const SettingKey &key, bool value)
{
    ini.WriteBool(SettingsSection, key.name, value);
}

void LoadSettings(Settings &settings, const StartupPrompts &prompts)
{
    IniFile ini(settings.file);
    // Decided before any write, since the writes below would create the section.
    const bool firstStart = !ini.SectionExists(SettingsSection);
    if (firstStart && prompts.showFirstStartNotice)
        prompts.showFirstStartNotice();

    try {
        if (firstStart) {
            for (const SettingKey &key : SettingKeys) {
                // Keys with no first-start text are skipped: Version and the six flag keys are
                // written, the last four keys are not.
                if (!key.firstStartText.isEmpty())
                    ini.WriteString(SettingsSection, key.name, key.firstStartText);
            }
        } else {
            ini.WriteString(SettingsSection, KeyVersion.name, KeyVersion.firstStartText);
        }
    } catch (const std::runtime_error &error) {
        if (prompts.showError)
            prompts.showError(error.what());
    }

    for (const SettingKey &key : SettingKeys) {
        if (key.liveFlag == nullptr)
            continue;
        // On a first start a flag is true only when its first-start text is "1":
        // DataOptionsDisabled, written "0", becomes false.
        settings.flags.*key.liveFlag = firstStart ? key.firstStartText == TrueSettingText : ReadSetting(ini, key);
    }
}

void ReReadDisplaySettings(Settings &settings)
{
    const IniFile ini(settings.file);
    // The other four flags keep their current values.
    settings.flags.CostBenefitOption = ReadSetting(ini, KeyCostBenefitOption);
    settings.flags.DisplaySummaryInfo = ReadSetting(ini, KeyDisplaySummaryInfo);
}
