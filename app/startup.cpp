// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup.h"

#include "display/gamestate.h"
#include "display/picture.h"

QtDesktop::QtDesktop()
    : m_settings{SettingsFilePath(), {}}
    , m_desktop{m_messages, m_clipboard, m_printer, m_fileDialogs, m_sound, m_settings}
{
}

bool LoadSettingsAndSpecies(GameState &game, const Desktop &desktop)
{
    game.generator.seedFromClock();
    StartupPrompts prompts;
    prompts.showFirstStartNotice = [&] { desktop.messages.message(FirstStartNoticeText, FirstStartNoticeCaption); };
    prompts.showError = [&](const std::string &message) { desktop.messages.error(QString::fromStdString(message)); };
    LoadSettings(desktop.settings, prompts);
    try {
        game.pictures = LoadSpeciesPictures(LoadBitmapPicture);
    } catch (const std::exception &error) {
        desktop.messages.error(QString::fromUtf8(error.what()));
        return false;
    }
    return true;
}
