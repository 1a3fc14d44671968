// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QString>

class QSoundEffect;

// What the cues are handed to: the desktop's sound service in the program, a recorder in
// tests, so that tests never make a noise.
class SoundService
{
public:
    virtual ~SoundService() = default;
    // Starts the wave file at filePath in the background and returns at once; a cue of
    // ours still sounding is cut off, so at most one is heard.
    virtual void play(const QString &filePath) = 0;
    // The desktop's default sound, given when a cue's file is nowhere to be found.
    virtual void beep() = 0;
};

// The desktop's sound service through Qt Multimedia. Sounds only while the application
// object exists: the effect sounding belongs to that object and goes with it.
class QtSoundService : public SoundService
{
public:
    QtSoundService();
    ~QtSoundService() override;

    void play(const QString &filePath) override;
    void beep() override;

private:
    // The one effect that may be sounding; each cue replaces it.
    QPointer<QSoundEffect> m_effect;
};
