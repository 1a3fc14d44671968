// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

// The Data Display Options window: the two data-display options of the settings file.
// Modeless, created hidden at start-up and kept for the program's life. Its boxes show the
// file; the live flags follow the file at the next Reset or start.
class TForm6 : public QWidget
{
    Q_OBJECT

public:
    explicit TForm6(QWidget *parent = nullptr);

    // Options > Data Display: fills the boxes from the settings file (a missing key shows
    // checked; no file is created), then raises the window or shows it modeless.
    void Open();
    // Cancel: hides; nothing is written.
    void Button1Click();
    // OK: writes the two keys in order, then hides; no live flag changes. A write that
    // fails is reported and leaves the window open.
    void Button2Click();

    QFrame *Panel1 = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QCheckBox *CheckBox2 = nullptr;
    QLabel *Label1 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool m_placed = false;
};
