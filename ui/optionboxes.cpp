// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/optionboxes.h"

#include "desktop/inifile.h"
#include "desktop/messageboxes.h"
#include "desktop/settingsfile.h"
#include "ui/formlook.h"

#include <QCoreApplication>
#include <QCheckBox>
#include <QFrame>
#include <QPushButton>

OptionWindowParts BuildOptionWindow(QWidget *window, const OptionWindowPlaces &places,
                                    std::span<const OptionBoxPlace> boxes)
{
    window->setWindowTitle(QCoreApplication::translate("Options", places.title));
    window->setFont(FormFont());
    // The places give the outer size with the frame included; ClientSizeFor turns it into the size
    // fixed here.
    window->setFixedSize(ClientSizeFor(places.outerSize));

    OptionWindowParts parts{};
    parts.panel = new QFrame(window);
    parts.panel->setObjectName(QStringLiteral("Panel1"));
    parts.panel->setGeometry(places.panel);
    parts.panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    for (const OptionBoxPlace &place : boxes) {
        QCheckBox *box = BoldCheckBox(parts.panel, place.name, QCoreApplication::translate("Options", place.caption), place.place);
        // Each box keeps a pointer into the caller's span, so that storage must outlive the
        // returned parts.
        parts.boxes.push_back({box, &place});
    }

    parts.cancelButton = PlainButton(window, "Button1", QCoreApplication::translate("Options", "Cancel"), places.cancelButton);
    parts.okButton = PlainButton(window, "Button2", QCoreApplication::translate("Options", "OK"), places.okButton);

    QWidget *previous = nullptr;
    // The boxes are chained in list order; the last box is then followed by Cancel, and Cancel by
    // OK.
    for (const OptionBox &box : parts.boxes) {
        if (previous)
            QWidget::setTabOrder(previous, box.box);
        previous = box.box;
    }
    QWidget::setTabOrder(previous, parts.cancelButton);
    QWidget::setTabOrder(parts.cancelButton, parts.okButton);
    KeepSecondaryWindow(window, parts.okButton);
    return parts;
}

void FillOptionBoxes(const std::vector<OptionBox> &boxes, const Settings &settings)
{
    // The file is only read here; a missing key gives its default.
    const IniFile ini(settings.file);
    for (const OptionBox &box : boxes)
        box.box->setChecked(ReadSetting(ini, *box.place->key));
}

void WriteOptionBoxes(const std::vector<OptionBox> &boxes, Settings &settings)
{
    for (const OptionBox &box : boxes) {
        if (box.place->setsLiveFlag)
            settings.flags.*box.place->key->liveFlag = box.box->isChecked();
    }
    // The keys are written after every live flag is set, so a failed write cannot leave a flag
    // behind.
    IniFile ini(settings.file);
    for (const OptionBox &box : boxes)
        WriteSetting(ini, *box.place->key, box.box->isChecked());
}

void OpenOptionWindow(QWidget *window, const std::vector<OptionBox> &boxes, const Desktop &desktop)
{
    // Guarded reports a thrown error in the message box. The boxes are filled before the window is
    // shown, so they always show the file as it is now.
    Guarded(desktop.messages, [&] {
        FillOptionBoxes(boxes, desktop.settings);
        ShowOrRaiseWindow(window);
    });
}

void ConfirmOptionWindow(QWidget *window, const std::vector<OptionBox> &boxes, const Desktop &desktop)
{
    Guarded(desktop.messages, [&] {
        WriteOptionBoxes(boxes, desktop.settings);
        // This is reached only when every write succeeded; a throw skips it and the window stays
        // open.
        window->hide();
    });
}
