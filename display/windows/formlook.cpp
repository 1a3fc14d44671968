// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/windows/formlook.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <QWidget>

QFont FormFont(int pixels, bool bold)
{
    QFont font;
    // MS Sans Serif is tried first, then Liberation Sans where it is missing; the size is set in
    // pixels, not points.
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")});
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

void PlaceOnFirstShow(QWidget *window, bool &placed)
{
    if (placed)
        return;
    // Marked as placed before the screen check, so a window without a screen is not tried again on
    // a later show.
    placed = true;
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // Adds the frame so that the outer window, not just its client area, is centred in the
    // screen's available area.
    const QSize outer = window->size() + WindowsFrameSize;
    window->move(screen->availableGeometry().center() - QPoint(outer.width() / 2, outer.height() / 2));
}

bool PressFocusedButton(QWidget *window, const QKeyEvent *event)
{
    // Return and Enter click the focused push button; any other key or focus is left to the
    // caller, which false signals.
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    auto *focused = qobject_cast<QPushButton *>(window->focusWidget());
    if (!focused)
        return false;
    focused->click();
    return true;
}

void ShowOrRaiseWindow(QWidget *window)
{
    if (window->isVisible()) {
        window->raise();
        window->activateWindow();
    } else {
        window->show();
    }
}

QPushButton *PlainButton(QWidget *parent, const char *name, const QString &caption, const QRect &place)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(place);
    // Neither auto-default nor default, so this button never becomes the window's default button
    // for Enter.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

QCheckBox *BoldCheckBox(QWidget *parent, const char *name, const QString &caption, const QRect &place)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(place);
    // Starts from the box's own font, so only the weight changes.
    QFont bold = box->font();
    bold.setBold(true);
    box->setFont(bold);
    return box;
}
