// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// The browser edition, flitta.html: one file that plays the same game in a web browser.
// Help > Flitta in the Browser says where it lies on this machine.

// Where the page may lie, seen from the game folder, in the order looked at: where the
// install rules put it (<prefix>/share/flitta/ beside <prefix>/lib/flitta/), then where a
// build makes it (build/web/ beside build/game/).
QStringList BrowserEditionPlaces(const QString &gameFolder);

// The first of those places that holds the page, as an absolute path; empty for none.
QString BrowserEditionPage(const QString &gameFolder);

// What Help > Flitta in the Browser tells: where the page is and how to hand it out, or,
// when this machine has none, where the package puts it.
QString BrowserEditionText(const QString &page);
