// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "desktop/desktop.h"

#include <QWidget>

#include <vector>

struct OptionBox;

// The Data Display Options window: the two data-display options of the settings file,
// shown and written like the Sound Options window's (unit5.h), except that OK changes no
// live flag: the flags follow the file at the next Reset or start.
class TForm6 : public QWidget
{
    Q_OBJECT

public:
    explicit TForm6(const Desktop &desktop, QWidget *parent = nullptr);
    ~TForm6() override;

    // Options > Data Display.
    void Open();
    void Button1Click();
    void Button2Click();

private:
    Desktop m_desktop;
    std::vector<OptionBox> m_boxes;
};
