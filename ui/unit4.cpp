// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/unit4.h"

#include "ui/formlook.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include <array>

namespace {

// The window's outer size, frame included.
constexpr QSize OuterSize(265, 233);
constexpr int FontPixels = 13;
constexpr QRect RadioGroup1Rect(8, 8, 241, 137);
constexpr QPoint FirstChoiceAt(16, 26);
// Each choice is 209 by 17, narrower than the 241-wide group, so captions stay inside its frame.
constexpr QSize ChoiceSize(209, 17);
// Choice i sits i * 21 pixels below the first: "Very fast" (i 4) is at y 26 + 84 = 110 and ends at
// 127, inside the group's height of 137.
constexpr int ChoiceSpacing = 21;
constexpr QRect Button1Rect(40, 160, 75, 25);
constexpr QRect Button2Rect(144, 160, 75, 25);

// The array's order is the top-to-bottom order of the buttons; the texts are only marked for
// translation here and translated when each button is made, in the same "Options" context.
constexpr std::array<QLatin1String, 5> SpeedChoices{
    QLatin1String(QT_TRANSLATE_NOOP("Options", "Very slow")), QLatin1String(QT_TRANSLATE_NOOP("Options", "Slow")),
    QLatin1String(QT_TRANSLATE_NOOP("Options", "Normal")),    QLatin1String(QT_TRANSLATE_NOOP("Options", "Fast")),
    QLatin1String(QT_TRANSLATE_NOOP("Options", "Very fast")),
};
// An index into SpeedChoices: 2 picks "Normal", the choice checked when the window is built.
constexpr int NormalSpeed = 2;

} // namespace

TForm4::TForm4(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(QCoreApplication::translate("Options", "Flitta - Speed Control"));
    setFont(FormFont(FontPixels));
    setFixedSize(ClientSizeFor(OuterSize));

    auto *speedChoices = new QGroupBox(QCoreApplication::translate("Options", "Flight speed"), this);
    speedChoices->setObjectName(QStringLiteral("RadioGroup1"));
    speedChoices->setGeometry(RadioGroup1Rect);
    // All radio buttons share the group box as parent, so Qt keeps them mutually exclusive:
    // checking one unchecks the others.
    for (int i = 0; i < static_cast<int>(SpeedChoices.size()); ++i) {
        auto *choice = new QRadioButton(QCoreApplication::translate("Options", SpeedChoices[i].data()), speedChoices);
        choice->setGeometry(QRect(FirstChoiceAt + QPoint(0, i * ChoiceSpacing), ChoiceSize));
        choice->setChecked(i == NormalSpeed);
    }

    auto *cancelButton = PlainButton(this, "Button1", QCoreApplication::translate("Options", "Cancel"), Button1Rect);
    connect(cancelButton, &QPushButton::clicked, this, &TForm4::Button1Click);

    auto *okButton = PlainButton(this, "Button2", QCoreApplication::translate("Options", "OK"), Button2Rect);
    connect(okButton, &QPushButton::clicked, this, &TForm4::Button2Click);

    // For screen readers: the buttons' captions alone do not say what they act on.
    cancelButton->setAccessibleDescription(QCoreApplication::translate("Options", "Close without changing the flight speed"));
    okButton->setAccessibleDescription(QCoreApplication::translate("Options", "Close and keep the chosen flight speed"));
    // Called after both buttons exist, with the OK button passed in.
    KeepSecondaryWindow(this, okButton);
}

void TForm4::Button1Click()
{
    hide();
}

void TForm4::Button2Click()
{
    // Like Cancel, OK only hides; the checked choice is left as it was and shows again the next
    // time the window is shown.
    hide();
}
