// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/sound.h"

#include <QApplication>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

QtSoundService::QtSoundService() = default;

QtSoundService::~QtSoundService()
{
    delete m_effect;
}

void QtSoundService::play(const QString &filePath)
{
    // Cutting the cue still sounding keeps to one cue at a time.
    delete m_effect;
    QCoreApplication *application = QCoreApplication::instance();
    if (application == nullptr)
        return;
    // Without a sound server (Qt Multimedia plays only through PulseAudio here) every
    // effect would end in an error and print a warning: stay silent and create nothing.
    if (QMediaDevices::audioOutputs().isEmpty())
        return;
    // A fresh effect takes the default output of this moment, should it have changed.
    m_effect = new QSoundEffect(QMediaDevices::defaultAudioOutput(), application);
    m_effect->setSource(QUrl::fromLocalFile(filePath));
    // Playback starts once the file has loaded; a file that fails to load just stays silent.
    m_effect->play();
}

void QtSoundService::beep()
{
    // The platform's beep exists only under a GUI application object.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        QApplication::beep();
}
