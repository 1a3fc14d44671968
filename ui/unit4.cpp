// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/unit4.h"

#include "ui/formlook.h"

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
constexpr QSize ChoiceSize(209, 17);
constexpr int ChoiceSpacing = 21;
constexpr QRect Button1Rect(40, 160, 75, 25);
constexpr QRect Button2Rect(144, 160, 75, 25);

constexpr std::array<QLatin1String, 5> SpeedChoices{
    QLatin1String("Very slow"), QLatin1String("Slow"), QLatin1String("Normal"),
    QLatin1String("Fast"),      QLatin1String("Very fast"),
};
constexpr int NormalSpeed = 2;

} // namespace

TForm4::TForm4(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("Flitta - Speed Control"));
    setFont(FormFont(FontPixels));
    setFixedSize(ClientSizeFor(OuterSize));

    auto *speedChoices = new QGroupBox(QStringLiteral("Flight speed"), this);
    speedChoices->setObjectName(QStringLiteral("RadioGroup1"));
    speedChoices->setGeometry(RadioGroup1Rect);
    for (int i = 0; i < static_cast<int>(SpeedChoices.size()); ++i) {
        auto *choice = new QRadioButton(SpeedChoices[i], speedChoices);
        choice->setGeometry(QRect(FirstChoiceAt + QPoint(0, i * ChoiceSpacing), ChoiceSize));
        choice->setChecked(i == NormalSpeed);
    }

    auto *cancelButton = PlainButton(this, "Button1", QStringLiteral("Cancel"), Button1Rect);
    connect(cancelButton, &QPushButton::clicked, this, &TForm4::Button1Click);

    auto *okButton = PlainButton(this, "Button2", QStringLiteral("OK"), Button2Rect);
    connect(okButton, &QPushButton::clicked, this, &TForm4::Button2Click);

    // For screen readers: the buttons' captions alone do not say what they act on.
    cancelButton->setAccessibleDescription(QStringLiteral("Close without changing the flight speed"));
    okButton->setAccessibleDescription(QStringLiteral("Close and keep the chosen flight speed"));
    KeepSecondaryWindow(this, okButton);
}

void TForm4::Button1Click()
{
    hide();
}

void TForm4::Button2Click()
{
    hide();
}
