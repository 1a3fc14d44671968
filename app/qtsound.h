// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/soundcues.h"

#include <memory>

class QSoundEffect;

// The desktop's sound service through Qt Multimedia. Create it after the application
// object and let it go before that object does.
class QtSoundService : public SoundService
{
public:
    QtSoundService();
    ~QtSoundService() override;

    void play(const QString &filePath) override;
    void beep() override;

private:
    // The one effect that may be sounding; each cue replaces it.
    std::unique_ptr<QSoundEffect> m_effect;
};
