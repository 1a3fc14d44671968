// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The boxes that ask the player for a file, a folder or a name, behind a seam so tests
// answer them without a dialog.
class FileDialogPort
{
public:
    virtual ~FileDialogPort() = default;
    // The player's name for a run about to be saved, starting from the given one; false
    // when the player cancels.
    virtual bool askPlayerName(QWidget *parent, QString &name) = 0;
    // A file to write, starting at the suggested path; empty when the player cancels.
    virtual QString saveFileName(QWidget *parent, const QString &caption, const QString &suggestedPath,
                                 const QString &filter) = 0;
    // Files to read, starting in the folder; empty when the player cancels.
    virtual QStringList openFileNames(QWidget *parent, const QString &caption, const QString &folder,
                                      const QString &filter) = 0;
    // A folder, starting in the given one; empty when the player cancels.
    virtual QString existingFolder(QWidget *parent, const QString &caption, const QString &folder) = 0;
};

// Qt's own dialogs.
class DesktopFileDialogs : public FileDialogPort
{
public:
    bool askPlayerName(QWidget *parent, QString &name) override;
    QString saveFileName(QWidget *parent, const QString &caption, const QString &suggestedPath,
                         const QString &filter) override;
    QStringList openFileNames(QWidget *parent, const QString &caption, const QString &folder,
                              const QString &filter) override;
    QString existingFolder(QWidget *parent, const QString &caption, const QString &folder) override;
};


// The user's documents folder, where save and open dialogs start: never the program's own
// folder. The home folder where the desktop names no documents folder.
QString DocumentsFolder();
