// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "desktop/desktop.h"
#include "desktop/settingkeys.h"

#include <QRect>
#include <QSize>

#include <span>
#include <vector>

class QCheckBox;
class QFrame;
class QPushButton;
class QWidget;

// The shape both option windows share: a raised panel of bold check boxes, each showing one
// Boolean key of the settings file, with Cancel and OK below it.

struct OptionBoxPlace
{
    const char *name;
    const char *caption;
    QRect place; // within the panel
    const SettingKey *key;
    // OK sets the key's live flag as well as writing the key.
    bool setsLiveFlag;
};

struct OptionWindowPlaces
{
    const char *title;
    QSize outerSize; // frame included
    QRect panel;
    QRect cancelButton;
    QRect okButton;
};

struct OptionBox
{
    QCheckBox *box;
    const OptionBoxPlace *place;
};

struct OptionWindowParts
{
    QFrame *panel; // Panel1
    std::vector<OptionBox> boxes;
    QPushButton *cancelButton; // Button1
    QPushButton *okButton; // Button2
};

// Lays out the window: its title and fixed size, the panel with the boxes, Cancel and OK,
// the tab order boxes, Cancel, OK, and OK focused whenever the window is shown.
OptionWindowParts BuildOptionWindow(QWidget *window, const OptionWindowPlaces &places,
                                    std::span<const OptionBoxPlace> boxes);
// Each box from the settings file: a missing key shows its read default; no file is created.
void FillOptionBoxes(const std::vector<OptionBox> &boxes, const Settings &settings);
// The live flags of the boxes that set them, first, so that they follow the boxes even when
// a write fails; then every key in order. Throws as IniFile::WriteString does.
void WriteOptionBoxes(const std::vector<OptionBox> &boxes, Settings &settings);

// The Options menu's command: fills the boxes, then raises the window or shows it modeless.
// An error is shown in the error box.
void OpenOptionWindow(QWidget *window, const std::vector<OptionBox> &boxes, const Desktop &desktop);
// OK: writes the boxes, then hides the window; a write that fails is shown in the error box
// and leaves the window open.
void ConfirmOptionWindow(QWidget *window, const std::vector<OptionBox> &boxes, const Desktop &desktop);
