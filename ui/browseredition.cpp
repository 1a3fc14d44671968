// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/browseredition.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

// Both places are joined to the game folder and passed through cleanPath, which folds "../"
// segments away; the installed place comes first, so it wins in BrowserEditionPage when both hold
// a page.
QStringList BrowserEditionPlaces(const QString &gameFolder)
{
    const QDir game(gameFolder);
    // FLITTA_PAGE_FROM_GAME comes from the install rules (app/install/install.cmake).
    return {QDir::cleanPath(game.filePath(QStringLiteral(FLITTA_PAGE_FROM_GAME))),
            QDir::cleanPath(game.filePath(QStringLiteral("../web/flitta.html")))};
}

QString BrowserEditionPage(const QString &gameFolder)
{
    // Returns the first place that is a regular file; a directory by that name does not count, and
    // when nothing matches the result is an empty string.
    for (const QString &place : BrowserEditionPlaces(gameFolder)) {
        const QFileInfo page(place);
        if (page.isFile())
            return page.absoluteFilePath();
    }
    return {};
}

QString BrowserEditionText(const QString &page)
{
    // An empty page, as BrowserEditionPage gives when no place holds one, selects the text naming
    // where the package installs the file.
    if (page.isEmpty())
        return QCoreApplication::translate("Main", "Flitta also plays in a web browser, from one file, flitta.html, with no install and "
                              "no network. It is not on this computer; the Debian package of Flitta installs it as "
                              "/usr/share/flitta/flitta.html.");
    // The path is shown with the platform's own separators, so backslashes on Windows.
    return QCoreApplication::translate("Main", "Flitta also plays in a web browser, from this one file, with no install and no "
                          "network:\n\n%1\n\nCopy it to the school's web space, a shared drive or a USB stick, or "
                          "send it by e-mail; it opens in any current browser. A link to it ending in "
                          "#field=2000-001T starts that field code's meadow.")
        .arg(QDir::toNativeSeparators(page));
}
