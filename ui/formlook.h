// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QSize>

class QCheckBox;
class QKeyEvent;
class QPushButton;
class QRect;
class QString;
class QWidget;

// What every window of the program shares: the Windows-style frame its sizes are given
// for, its font, its first placing on screen and its Enter key.

// Sizes are given as outer sizes of a Windows frame: 4-pixel borders and a 26-pixel caption.
constexpr QSize WindowsFrameSize(8, 34);
constexpr int FormFontPixels = 13;

constexpr QSize ClientSizeFor(QSize outer)
{
    return outer - WindowsFrameSize;
}

// "MS Sans Serif" is asked for by name first. Where it is missing, fontconfig's stand-in
// (DejaVu Sans) is wide enough to clip captions sized for it; Liberation Sans has Arial's
// widths and fits.
QFont FormFont(int pixels = FormFontPixels, bool bold = false);

// Centres the window on its screen the first time it is shown; afterwards it keeps the
// place the player left it at. In a right-to-left language it first mirrors the widgets
// the window places by hand (MirrorFixedPlaces).
void PlaceOnFirstShow(QWidget *window, bool &placed);

// Right to left, a widget placed at x from its parent's left edge goes to the same distance
// from the right edge, and stays there as the parent or the widget changes width (a total
// sizing itself to its text). Only the children of containers without a layout are
// moved (layouts mirror themselves; Qt's own widgets place their parts themselves), and
// only where they stand: what a widget paints, the meadow's picture above all, stays as
// it is. Does nothing left to right.
void MirrorFixedPlaces(QWidget *window);

// Enter presses the push button that has the focus, as space does. True when it did.
bool PressFocusedButton(QWidget *window, const QKeyEvent *event);

// Gives a secondary window its first placing and its Enter key: whenever the program
// shows it, focusOnShow takes the focus, and the first time the window is also centred on
// its screen; Enter presses the focused push button, as the window has no default button.
void KeepSecondaryWindow(QWidget *window, QWidget *focusOnShow);

// Raises a shown window, or shows a hidden one modeless; never a second copy.
void ShowOrRaiseWindow(QWidget *window);

// A push button at its place that is neither the window's default nor its cancel button.
QPushButton *PlainButton(QWidget *parent, const char *name, const QString &caption, const QRect &place);

// A check box at its place with its caption in bold.
QCheckBox *BoldCheckBox(QWidget *parent, const char *name, const QString &caption, const QRect &place);
