// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/soundcues.h"

#include "core/checked.h"
#include "core/random.h"
#include "desktop/settingsfile.h"
#include "desktop/sound.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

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

void PlayCue(SoundService &sound, const std::string &fileName)
{
    const QString path = findCueFile(QString::fromStdString(fileName));
    if (path.isEmpty())
        sound.beep();
    else
        sound.play(path);
}

void PlayOpeningCue(const Desktop &desktop)
{
    if (desktop.settings.flags.PlayOpeningSound)
        PlayCue(desktop.sound, OpeningCueFile);
}

void PlayRandomCue(const Desktop &desktop, RandomGenerator &generator)
{
    if (!desktop.settings.flags.PlayRandomSounds)
        return;
    const float r = generator.randomReal();
    if (r < RandomCueChance)
        PlayCue(desktop.sound, RandomCues[generator.random(RandomCueCount) + 1]);
}

void PlayEndOfRunCue(const Desktop &desktop)
{
    if (desktop.settings.flags.PlaySoundAfter15)
        PlayCue(desktop.sound, EndOfRunCueFile);
}
