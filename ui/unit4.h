// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

// The speed-control window: five speed choices with Cancel and OK. No command opens it and
// its choice is neither stored nor used; both buttons and the title bar only hide it.
class TForm4 : public QWidget
{
    Q_OBJECT

public:
    explicit TForm4(QWidget *parent = nullptr);

    void Button1Click();
    void Button2Click();
};
