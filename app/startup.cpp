// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup.h"

#include "app/filedialogs/filedialogport.h"
#include "app/soundcues.h"
#include "core/fieldcode.h"
#include "display/field.h"
#include "display/gamestate.h"
#include "display/picture.h"
#include "display/windows/messageboxes.h"
#include "log/clipboardport.h"
#include "log/logtext.h"
#include "log/printport.h"
#include "settings/settingsfile.h"

bool LoadSettingsAndSpecies()
{
    StartupPrompts prompts;
    prompts.showFirstStartNotice = [] { Messages().message(FirstStartNoticeText, FirstStartNoticeCaption); };
    prompts.showError = [](const std::string &message) { Messages().error(QString::fromStdString(message)); };
    LoadSettings(prompts);
    try {
        TheGame().pictures = LoadSpeciesPictures(LoadBitmapPicture);
    } catch (const std::exception &error) {
        Messages().error(QString::fromUtf8(error.what()));
        return false;
    }
    return true;
}

void ResetProgramState()
{
    TheGame() = GameState{};
    ResetField();
    SetMessageBoxes(nullptr);
    ResetLogState();
    SetClipboardPort(nullptr);
    SetPrintPort(nullptr);
    ResetSettingsState();
    SetSoundService(nullptr);
    SetFileDialogPort(nullptr);
}
