// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/soundcues.h"

#include "app/qtsound.h"
#include "core/checked.h"
#include "display/gamestate.h"
#include "display/serviceslot.h"
#include "settings/liveflags.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

ServiceSlot<SoundService, QtSoundService> soundService;

// One chance in a hundred that a visit is followed by a random cue. Kept in double: the
// single-precision draw is compared with 0.01 itself, not with its nearest float.
constexpr double RandomCueChance = 0.01;

// The file a cue name stands for: the current folder first, then the program's folder.
// Empty when neither holds a readable file of that name.
QString findCueFile(const QString &name)
{
    if (name.isEmpty())
        return {};
    QStringList folders{QDir::currentPath()};
    // The program's folder is known only once the application object exists.
    if (QCoreApplication::instance())
        folders << QCoreApplication::applicationDirPath();
    for (const QString &folder : folders) {
        const QFileInfo file(QDir(folder), name);
        if (file.isFile() && file.isReadable())
            return file.absoluteFilePath();
    }
    return {};
}

} // namespace

SoundService::~SoundService() = default;

SoundService &Sound()
{
    return soundService.inUse();
}

void SetSoundService(SoundService *service)
{
    soundService.install(service);
}

void PlayCue(const std::string &fileName)
{
    const QString path = findCueFile(QString::fromStdString(fileName));
    if (path.isEmpty())
        Sound().beep();
    else
        Sound().play(path);
}

void PlayOpeningCue()
{
    if (PlayOpeningSound)
        PlayCue(OpeningCueFile);
}

void PlayRandomCue()
{
    if (!PlayRandomSounds)
        return;
    const float r = TheGame().generator.randomReal();
    if (r < RandomCueChance)
        PlayCue(RandomCues[TheGame().generator.random(RandomCueCount) + 1]);
}

void PlayEndOfRunCue()
{
    if (PlaySoundAfter15)
        PlayCue(EndOfRunCueFile);
}
