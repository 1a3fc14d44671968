// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/filedialogport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QStandardPaths>

// name is in and out: it prefills the box, and it changes only when the player presses OK, so a
// cancel leaves the caller's name untouched.
bool DesktopFileDialogs::askPlayerName(QWidget *parent, QString &name)
{
    bool ok = false;
    const QString typed = QInputDialog::getText(parent, QCoreApplication::translate("SaveRun", "Save Run"), QCoreApplication::translate("SaveRun", "Player's name:"),
                                                QLineEdit::Normal, name, &ok);
    // On OK even an empty name is taken.
    if (ok)
        name = typed;
    return ok;
}

QString DesktopFileDialogs::saveFileName(QWidget *parent, const QString &caption, const QString &suggestedPath,
                                         const QString &filter)
{
    // Qt returns an empty string when the player cancels, which is what the port promises.
    return QFileDialog::getSaveFileName(parent, caption, suggestedPath, filter);
}

QStringList DesktopFileDialogs::openFileNames(QWidget *parent, const QString &caption, const QString &folder,
                                              const QString &filter)
{
    return QFileDialog::getOpenFileNames(parent, caption, folder, filter);
}

QString DesktopFileDialogs::existingFolder(QWidget *parent, const QString &caption, const QString &folder)
{
    return QFileDialog::getExistingDirectory(parent, caption, folder);
}

QString DocumentsFolder()
{
    // writableLocation returns an empty string when the location cannot be determined. The home
    // folder is used then.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QDir::homePath() : documents;
}
