// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/saverun.h"

#include "core/fieldcode.h"
#include "core/filename.h"
#include "core/runfile.h"
#include "desktop/inifile.h"
#include "desktop/settingsfile.h"

namespace {

// Splits the time into its parts; the offset from UTC is in minutes, so two hours ahead gives 7200
// / 60 = 120.
LocalTime LocalTimeOf(const QDateTime &when)
{
    return {when.date().year(), when.date().month(), when.date().day(), when.time().hour(), when.time().minute(),
            when.time().second(), when.offsetFromUtc() / 60};
}

} // namespace

// Converts to UTF-8, applies the core's FileNameSafe and converts back.
QString FileNameSafe(const QString &text)
{
    return QString::fromStdString(::FileNameSafe(text.toStdString()));
}

QString RunFileName(const QString &player, const FieldId &field, const QDateTime &when)
{
    return QString::fromStdString(::RunFileName(player.toStdString(), field, LocalTimeOf(when)));
}

// Fills the run file's header with the field, player, local save time, program version and the
// flowers visited; the core composes the file text around the log, and its bytes are returned
// unchanged.
QByteArray RunFileBytes(const FieldId &field, const QString &player, const QDateTime &when,
                        const std::vector<int32_t> &flowers, const QString &logText)
{
    RunFileHeader header;
    header.seed = field.seed;
    header.rules = field.rules;
    header.player = player.toStdString();
    // Converted to local time first, so the saved text is local even when the caller passes
    // another zone.
    header.saved = SavedTimeText(LocalTimeOf(when.toLocalTime()));
    header.version = QString(ProgramVersion).toStdString();
    header.flowers = flowers;
    const std::string text = ComposeRunFile(header, logText.toStdString());
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

QString RememberedPlayerName(const Settings &settings)
{
    return IniFile(settings.file).ReadString(SettingsSection, KeyPlayerName.name, QString());
}

// Stores the core's cleaned form of the name, trimmed, and writes only when it is non-empty, not
// wrapped in matching quotes and different from what is stored; "'Bee'" is skipped, and an
// unchanged name leaves the file untouched.
void RememberPlayerName(const Settings &settings, const QString &name)
{
    const QString kept = QString::fromStdString(StoredPlayerName(name.toStdString())).trimmed();
    // The settings file strips one pair of quotes around a value: such a name would not read back.
    const bool quoted = kept.size() >= 2 && (kept.front() == u'"' || kept.front() == u'\'') && kept.back() == kept.front();
    if (kept.isEmpty() || quoted || kept == RememberedPlayerName(settings))
        return;
    IniFile ini(settings.file);
    ini.WriteString(SettingsSection, KeyPlayerName.name, kept);
}
