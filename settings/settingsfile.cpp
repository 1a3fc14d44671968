/*
 * Finds the settings file, either next to the executable or at a path set for it, and moves
 * boolean options between the file's settings section and the live flags. LoadSettings seeds the
 * random generator and treats a missing section as a first start. It then writes the first-start
 * texts, or only refreshes the version key, and sets each key's live flag. ReReadDisplaySettings
 * later refreshes just the two display flags.
 */
#include "settingsfile.h"

#include "random.h"

#include <QCoreApplication>

#include <stdexcept>

namespace {

// Empty means no override, so the path is built from the application's folder.
QString settingsPathOverride;

} // namespace

QString SettingsFilePath()
{
    if (!settingsPathOverride.isEmpty())
        return settingsPathOverride;
    // Throws logic_error until an application object exists, unless an override was set earlier.
    if (QCoreApplication::instance() == nullptr)
        throw std::logic_error("The settings file's folder is known only once the application exists");
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + SettingsFileName;
}

void SetSettingsFilePath(const QString &path)
{
    settingsPathOverride = path;
}

bool ReadSetting(const IniFile &ini, const SettingKey &key)
{
    return ini.ReadBool(SettingsSection, key.name, key.readDefault);
}

void WriteSetting(IniFile &ini, const SettingKey &key, bool value)
{
    ini.WriteBool(SettingsSection, key.name, value);
}

void LoadSettings(const StartupPrompts &prompts)
{
    Randomize();
    IniFile ini(SettingsFilePath());
    // Judged before anything below writes the section, since a write creates it.
    const bool firstStart = !ini.SectionExists(SettingsSection);
    if (firstStart && prompts.showFirstStartNotice)
        prompts.showFirstStartNotice();

    try {
        if (firstStart) {
            for (const SettingKey &key : SettingKeys) {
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

    // On a first start each flag comes from its key's first-start text rather than from the file,
    // so a failed write above still leaves the flags set.
    for (const SettingKey &key : SettingKeys) {
        if (key.liveFlag == nullptr)
            continue;
        *key.liveFlag = firstStart ? key.firstStartText == TrueSettingText : ReadSetting(ini, key);
    }
}

void ReReadDisplaySettings()
{
    const IniFile ini(SettingsFilePath());
    CostBenefitOption = ReadSetting(ini, KeyCostBenefitOption);
    DisplaySummaryInfo = ReadSetting(ini, KeyDisplaySummaryInfo);
}
