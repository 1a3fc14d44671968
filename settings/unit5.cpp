// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/unit5.h"

#include "display/windows/formlook.h"
#include "display/windows/messageboxes.h"
#include "settings/inifile.h"
#include "settings/liveflags.h"
#include "settings/settingkeys.h"
#include "settings/settingsfile.h"

#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QPushButton>

namespace {

// The window's outer size, frame included.
constexpr QSize OuterSize(332, 247);
constexpr int FontPixels = 13;
// The check box rectangles are relative to Panel1; the panel and button rectangles are relative to
// the window's client area.
constexpr QRect Panel1Rect(8, 8, 297, 129);
constexpr QRect CheckBox1Rect(24, 16, 225, 17);
constexpr QRect CheckBox2Rect(24, 56, 225, 17);
constexpr QRect CheckBox3Rect(24, 96, 249, 17);
constexpr QRect Button1Rect(64, 160, 75, 33);
constexpr QRect Button2Rect(176, 160, 75, 33);

} // namespace

TForm5::TForm5(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("Flitta - Sound Options"));
    setFont(FormFont(FontPixels));
    // ClientSizeFor turns the outer size into a client size, and the window is fixed at it, so it
    // cannot be resized.
    setFixedSize(ClientSizeFor(OuterSize));

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(Panel1Rect);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    CheckBox1 = BoldCheckBox(Panel1, "CheckBox1", QStringLiteral("Play sound on startup"), CheckBox1Rect);
    CheckBox2 = BoldCheckBox(Panel1, "CheckBox2", QStringLiteral("Play sound on 15th flower visit"), CheckBox2Rect);
    CheckBox3 = BoldCheckBox(Panel1, "CheckBox3", QStringLiteral("Random sounds on flower visit"), CheckBox3Rect);

    Button1 = PlainButton(this, "Button1", QStringLiteral("Cancel"), Button1Rect);
    Button2 = PlainButton(this, "Button2", QStringLiteral("OK"), Button2Rect);
    connect(Button1, &QPushButton::clicked, this, &TForm5::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm5::Button2Click);

    // Tab moves down the three boxes, then to Cancel, then to OK.
    QWidget::setTabOrder(CheckBox1, CheckBox2);
    QWidget::setTabOrder(CheckBox2, CheckBox3);
    QWidget::setTabOrder(CheckBox3, Button1);
    QWidget::setTabOrder(Button1, Button2);
}

void TForm5::Open()
{
    // The file is read on every open, so the boxes show what the file holds, not the current live
    // flags.
    Guarded([&] {
        const IniFile ini(SettingsFilePath());
        CheckBox1->setChecked(ReadSetting(ini, KeyPlayOpeningSound));
        CheckBox2->setChecked(ReadSetting(ini, KeyPlaySoundAfter15));
        CheckBox3->setChecked(ReadSetting(ini, KeyPlayRandomSounds));
        ShowOrRaiseWindow(this);
    });
}

void TForm5::Button1Click()
{
    Guarded([&] { hide(); });
}

void TForm5::Button2Click()
{
    Guarded([&] {
        // The flags first, so the cues follow the boxes even when a write below fails.
        PlaySoundAfter15 = CheckBox2->isChecked();
        PlayRandomSounds = CheckBox3->isChecked();
        IniFile ini(SettingsFilePath());
        // PlayOpeningSound is only written: unlike the two cues set above, its live flag is left
        // unchanged.
        WriteSetting(ini, KeyPlayOpeningSound, CheckBox1->isChecked());
        WriteSetting(ini, KeyPlaySoundAfter15, CheckBox2->isChecked());
        WriteSetting(ini, KeyPlayRandomSounds, CheckBox3->isChecked());
        // Reached only if all three writes return, so the window stays open when one of them
        // throws.
        hide();
    });
}

void TForm5::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous shows come from the window system, such as a restore after minimizing. Only
    // shows the program asks for reach placement and focus.
    if (event->spontaneous())
        return;
    PlaceOnFirstShow(this, m_placed);
    // OK takes focus on each requested show, so Enter confirms, as keyPressEvent shows.
    Button2->setFocus();
}

// The window has no default button: Enter presses the focused one.
void TForm5::keyPressEvent(QKeyEvent *event)
{
    // Keys the helper does not handle go to the standard widget handling.
    if (!PressFocusedButton(this, event))
        QWidget::keyPressEvent(event);
}
