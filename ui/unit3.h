// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The Help window: a few lines on how to play and a legend of the six species with their
// rewards. Created hidden at start-up and kept for the program's life; OK and the title
// bar's close button only hide it.
class TForm3 : public QWidget
{
    Q_OBJECT

public:
    explicit TForm3(QWidget *parent = nullptr);

    void Button1Click();
    // Raises the window when it is on show, shows it modeless otherwise.
    void ShowOrRaise();

private:
    void createLegend();

    QPlainTextEdit *m_helpText = nullptr;
    QFrame *m_legendPanel = nullptr;
    QPushButton *m_okButton = nullptr;
};
