// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/unit6.h"

#include "display/windows/formlook.h"
#include "display/windows/messageboxes.h"
#include "settings/inifile.h"
#include "settings/settingkeys.h"
#include "settings/settingsfile.h"

#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {

// The window's outer size, frame included.
constexpr QSize OuterSize(377, 280);
constexpr int FontPixels = 13;
constexpr QRect Panel1Rect(8, 8, 345, 145);
constexpr QRect CheckBox1Rect(16, 40, 289, 17);
constexpr QRect CheckBox2Rect(16, 88, 281, 17);
// The note lies below the panel and belongs to the window itself, not to Panel1.
constexpr QRect Label1Rect(10, 168, 340, 16);
constexpr QRect Button1Rect(96, 200, 75, 33);
constexpr QRect Button2Rect(192, 200, 75, 33);

} // namespace

TForm6::TForm6(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("Flitta - Data Display Options"));
    setFont(FormFont(FontPixels));
    setFixedSize(ClientSizeFor(OuterSize));

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(Panel1Rect);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    CheckBox1 =
        BoldCheckBox(Panel1, "CheckBox1", QStringLiteral("Display  reward/cost ratio information"), CheckBox1Rect);
    CheckBox2 = BoldCheckBox(Panel1, "CheckBox2", QStringLiteral("Display summary information"), CheckBox2Rect);

    // OK writes only the file; the two display flags change when ReReadDisplaySettings or
    // LoadSettings reads these keys back.
    Label1 = new QLabel(QStringLiteral("Changes do not go into effect until program reset or restart"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(Label1Rect);

    Button1 = PlainButton(this, "Button1", QStringLiteral("Cancel"), Button1Rect);
    Button2 = PlainButton(this, "Button2", QStringLiteral("OK"), Button2Rect);
    connect(Button1, &QPushButton::clicked, this, &TForm6::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm6::Button2Click);

    // Tab moves through both boxes, then to Cancel, then to OK.
    QWidget::setTabOrder(CheckBox1, CheckBox2);
    QWidget::setTabOrder(CheckBox2, Button1);
    QWidget::setTabOrder(Button1, Button2);
}

void TForm6::Open()
{
    Guarded([&] {
        // The boxes show the file's values, which can differ from the live flags until those are
        // read again.
        const IniFile ini(SettingsFilePath());
        CheckBox1->setChecked(ReadSetting(ini, KeyCostBenefitOption));
        CheckBox2->setChecked(ReadSetting(ini, KeyDisplaySummaryInfo));
        ShowOrRaiseWindow(this);
    });
}

void TForm6::Button1Click()
{
    Guarded([&] { hide(); });
}

void TForm6::Button2Click()
{
    Guarded([&] {
        // Unlike the sound window, no live flag is set here, so the display does not change until
        // the file is read back.
        IniFile ini(SettingsFilePath());
        // The writes go in order: if the second one throws, the first is already saved and the
        // window stays open.
        WriteSetting(ini, KeyCostBenefitOption, CheckBox1->isChecked());
        WriteSetting(ini, KeyDisplaySummaryInfo, CheckBox2->isChecked());
        hide();
    });
}

void TForm6::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only shows the program asks for place the window and give OK the focus; spontaneous ones,
    // such as a restore, do not.
    if (event->spontaneous())
        return;
    PlaceOnFirstShow(this, m_placed);
    Button2->setFocus();
}

// The window has no default button: Enter presses the focused one.
void TForm6::keyPressEvent(QKeyEvent *event)
{
    // Keys the helper does not handle go to the standard widget handling.
    if (!PressFocusedButton(this, event))
        QWidget::keyPressEvent(event);
}
