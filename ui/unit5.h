// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "desktop/desktop.h"

#include <QWidget>

#include <vector>

struct OptionBox;

// The Sound Options window: three sound options of the settings file. Modeless, created
// hidden at start-up and kept for the program's life. Its boxes show the file, never the
// live flags.
class TForm5 : public QWidget
{
    Q_OBJECT

public:
    explicit TForm5(const Desktop &desktop, QWidget *parent = nullptr);
    ~TForm5() override;

    // Options > Sounds: fills the boxes from the settings file (a missing key shows
    // checked; no file is created), then raises the window or shows it modeless.
    void Open();
    // Cancel: hides; nothing is written and no flag changes.
    void Button1Click();
    // OK: sets the live flags PlaySoundAfter15 and PlayRandomSounds, writes the three keys
    // in order, then hides. A write that fails is reported and leaves the window open.
    void Button2Click();

private:
    Desktop m_desktop;

    std::vector<OptionBox> m_boxes;
};
