// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/unit6.h"

#include "ui/optionboxes.h"

#include <QCoreApplication>
#include <QLabel>
#include <QFrame>
#include <QPushButton>

#include <array>

namespace {

constexpr OptionWindowPlaces Places{QT_TRANSLATE_NOOP("Options", "Flitta - Data Display Options"), {377, 280}, {8, 8, 345, 145},
                                    {96, 200, 75, 33}, {192, 200, 75, 33}};
// The note, 16 pixels high from y 168, ends at 184, above the two 33-pixel-high rectangles at y
// 200 in Places.
constexpr QRect Label1Rect(10, 168, 340, 16);

// Both options take effect at the next Reset or start, when the flags are read from the file.
const std::array<OptionBoxPlace, 2> Boxes{{
    {"CheckBox1", QT_TRANSLATE_NOOP("Options", "Display  reward/cost ratio information"), {16, 40, 289, 17}, &KeyCostBenefitOption, false},
    {"CheckBox2", QT_TRANSLATE_NOOP("Options", "Display summary information"), {16, 88, 281, 17}, &KeyDisplaySummaryInfo, false},
}};

} // namespace

TForm6::TForm6(const Desktop &desktop, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_desktop(desktop)
{
    // The boxes move into m_boxes so that Open fills the same list that Button2Click later writes
    // back.
    OptionWindowParts parts = BuildOptionWindow(this, Places, Boxes);
    m_boxes = std::move(parts.boxes);
    connect(parts.cancelButton, &QPushButton::clicked, this, &TForm6::Button1Click);
    connect(parts.okButton, &QPushButton::clicked, this, &TForm6::Button2Click);

    // Added after BuildOptionWindow, parented to the window itself rather than the panel.
    auto *resetNote = new QLabel(QCoreApplication::translate("Options", "Changes do not go into effect until program reset or restart"), this);
    resetNote->setObjectName(QStringLiteral("Label1"));
    resetNote->setGeometry(Label1Rect);

    // For screen readers: the panel and the buttons' captions alone do not say what they act on.
    parts.panel->setAccessibleName(QCoreApplication::translate("Options", "Data display"));
    parts.cancelButton->setAccessibleDescription(QCoreApplication::translate("Options", "Close without saving the data display options"));
    parts.okButton->setAccessibleDescription(QCoreApplication::translate("Options", "Save the data display options and close"));
}

// Defined here, where optionboxes.h gives OptionBox in full; the vector's destructor needs the
// complete type, which the header only forward-declares.
TForm6::~TForm6() = default;

void TForm6::Open()
{
    // Fills the two boxes from the settings file, then shows or raises the window, as the Sound
    // Options window does.
    OpenOptionWindow(this, m_boxes, m_desktop);
}

void TForm6::Button1Click()
{
    // Cancel only hides; the file is not written, and the next Open refills the boxes from the
    // file.
    hide();
}

void TForm6::Button2Click()
{
    // Both Boxes entries end in false, so OK writes the two keys without touching a live flag; the
    // flags follow the file at the next Reset or start.
    ConfirmOptionWindow(this, m_boxes, m_desktop);
}
