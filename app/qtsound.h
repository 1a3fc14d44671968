// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/soundcues.h"

#include <QPointer>

class QSoundEffect;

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
