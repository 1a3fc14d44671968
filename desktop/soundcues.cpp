// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/soundcues.h"

#include "core/checked.h"
#include "desktop/settingsfile.h"
#include "desktop/sound.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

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

void PlayBookingCues(const Desktop &desktop, const Booking &booking)
{
    if (booking.randomCue != 0)
        PlayCue(desktop.sound, RandomCues[booking.randomCue]);
    if (booking.endOfRunCue)
        PlayCue(desktop.sound, EndOfRunCueFile);
}
