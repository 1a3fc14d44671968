// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/qtdesktop.h"

// Finds the settings path first; the flags start at their defaults, unread.
QtDesktop::QtDesktop()
    : m_settings{SettingsFilePath(), {}}
    , m_desktop{m_messages, m_clipboard, m_printer, m_fileDialogs, m_sound, m_settings}
{
}
