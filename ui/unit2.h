// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "desktop/desktop.h"

#include <QWidget>

class QLabel;

// The About window: the title picture and an OK button. Created hidden at start-up and
// kept for the program's life; OK and the title bar's close button only hide it.
class TForm2 : public QWidget
{
    Q_OBJECT

public:
    explicit TForm2(const Desktop &desktop, QWidget *parent = nullptr);

    // Loads "Flitta.bmp" into Image1; a picture that cannot be loaded is reported in the
    // error box and leaves the picture area empty.
    void FormCreate();
    void Button1Click();
    // Raises the window when it is on show, shows it modeless otherwise.
    void ShowOrRaise();

private:
    Desktop m_desktop;

    QLabel *m_titlePicture = nullptr;
};
