// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/unit5.h"

#include "ui/optionboxes.h"

#include <QCoreApplication>
#include <QFrame>
#include <QPushButton>

#include <array>

namespace {

constexpr OptionWindowPlaces Places{QT_TRANSLATE_NOOP("Options", "Flitta - Sound Options"), {332, 247}, {8, 8, 297, 129}, {64, 160, 75, 33},
                                    {176, 160, 75, 33}};

// The opening sound matters only at the next start: OK leaves its live flag alone.
const std::array<OptionBoxPlace, 3> Boxes{{
    {"CheckBox1", QT_TRANSLATE_NOOP("Options", "Play sound on startup"), {24, 16, 225, 17}, &KeyPlayOpeningSound, false},
    {"CheckBox2", QT_TRANSLATE_NOOP("Options", "Play sound on 15th flower visit"), {24, 56, 225, 17}, &KeyPlaySoundAfter15, true},
    {"CheckBox3", QT_TRANSLATE_NOOP("Options", "Random sounds on flower visit"), {24, 96, 249, 17}, &KeyPlayRandomSounds, true},
}};

} // namespace

TForm5::TForm5(const Desktop &desktop, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_desktop(desktop)
{
    OptionWindowParts parts = BuildOptionWindow(this, Places, Boxes);
    m_boxes = std::move(parts.boxes);
    connect(parts.cancelButton, &QPushButton::clicked, this, &TForm5::Button1Click);
    connect(parts.okButton, &QPushButton::clicked, this, &TForm5::Button2Click);

    // For screen readers: the panel and the buttons' captions alone do not say what they act on.
    parts.panel->setAccessibleName(QCoreApplication::translate("Options", "Sounds"));
    parts.cancelButton->setAccessibleDescription(QCoreApplication::translate("Options", "Close without saving the sound options"));
    parts.okButton->setAccessibleDescription(QCoreApplication::translate("Options", "Save the sound options and close"));
}

TForm5::~TForm5() = default;

void TForm5::Open()
{
    OpenOptionWindow(this, m_boxes, m_desktop);
}

void TForm5::Button1Click()
{
    hide();
}

void TForm5::Button2Click()
{
    ConfirmOptionWindow(this, m_boxes, m_desktop);
}
