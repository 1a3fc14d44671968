// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/filedialogs/filedialogport.h"
#include "app/qtsound.h"
#include "desktop/desktop.h"
#include "display/windows/messageboxes.h"
#include "log/clipboardport.h"
#include "log/printport.h"
#include "settings/settingsfile.h"

struct GameState;

// The desktop's real services and the program's settings, as main makes them: Qt's
// message boxes, clipboard, print dialog, file dialogs and sound, and the settings file
// beside the executable or in the user's settings folder.
class QtDesktop
{
public:
    // Needs the application object: it decides where the settings file is.
    QtDesktop();
    QtDesktop(const QtDesktop &) = delete;
    QtDesktop &operator=(const QtDesktop &) = delete;

    const Desktop &desktop() const { return m_desktop; }

private:
    QtMessageBoxes m_messages;
    SystemClipboard m_clipboard;
    PrintDialogPort m_printer;
    DesktopFileDialogs m_fileDialogs;
    QtSoundService m_sound;
    Settings m_settings;
    Desktop m_desktop;
};

// The game's start-up routine, run before any window exists: the game's generator seeded
// from the clock, the settings file into the live flags (or a new file on a first start),
// then the species table with its pictures. False when a species picture cannot be loaded:
// the program must not run half started.
bool LoadSettingsAndSpecies(GameState &game, const Desktop &desktop);
