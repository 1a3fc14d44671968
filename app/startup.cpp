// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup.h"

#include "desktop/desktop.h"
#include "desktop/messageboxes.h"
#include "desktop/settingsfile.h"
#include "ui/gamestate.h"
#include "ui/picture.h"

#include <QCoreApplication>

// The generator is seeded from the clock before settings load. LoadSettings reports its own
// problems through the prompts, and only a picture failure returns false, which main turns into
// exit status 1.
bool LoadSettingsAndSpecies(GameState &game, const Desktop &desktop)
{
    game.play.generator().seedFromClock();
    StartupPrompts prompts;
    // Both texts are translated in the "Main" context, so the first-start notice appears in the
    // language already installed by main.
    prompts.showFirstStartNotice = [&] { desktop.messages.message(QCoreApplication::translate("Main", FirstStartNoticeText.data()),
                                   QCoreApplication::translate("Main", FirstStartNoticeCaption.data())); };
    prompts.showError = [&](const std::string &message) { desktop.messages.error(QString::fromStdString(message)); };
    LoadSettings(desktop.settings, prompts);
    try {
        game.pictures = LoadSpeciesPictures(LoadBitmapPicture);
    } catch (const std::exception &error) {
        // The exception's text is read as UTF-8 and shown as an error before startup stops.
        desktop.messages.error(QString::fromUtf8(error.what()));
        return false;
    }
    return true;
}
