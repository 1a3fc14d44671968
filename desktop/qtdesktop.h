// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "desktop/clipboardport.h"
#include "desktop/desktop.h"
#include "desktop/filedialogport.h"
#include "desktop/messageboxes.h"
#include "desktop/printport.h"
#include "desktop/settingsfile.h"
#include "desktop/sound.h"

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

    // Not const: the windows write through the bundle (the live flags, the settings file), so
    // a const QtDesktop hands out none.
    const Desktop &desktop() { return m_desktop; }

private:
    QtMessageBoxes m_messages;
    SystemClipboard m_clipboard;
    PrintDialogPort m_printer;
    DesktopFileDialogs m_fileDialogs;
    QtSoundService m_sound;
    Settings m_settings;
    Desktop m_desktop;
};
