// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/filedialogs/filedialogport.h"

#include <QString>
#include <QStringList>

#include <optional>

// Is the program's file dialogs and player's name box while it lives: each answered by the
// test, every question recorded.
class ScriptedFileDialogs : public FileDialogPort
{
public:
    ScriptedFileDialogs() { SetFileDialogPort(this); }
    ~ScriptedFileDialogs() override
    {
        if (&FileDialogs() == this)
            SetFileDialogPort(nullptr);
    }
    ScriptedFileDialogs(const ScriptedFileDialogs &) = delete;
    ScriptedFileDialogs &operator=(const ScriptedFileDialogs &) = delete;

    bool askPlayerName(QWidget *, QString &name) override
    {
        offeredNames << name;
        if (!playerName)
            return false;
        name = *playerName;
        return true;
    }
    QString saveFileName(QWidget *, const QString &, const QString &suggestedPath, const QString &) override
    {
        suggestedPaths << suggestedPath;
        return savePath;
    }
    QStringList openFileNames(QWidget *, const QString &, const QString &, const QString &) override { return openPaths; }
    QString existingFolder(QWidget *, const QString &, const QString &) override { return folder; }

    std::optional<QString> playerName; // nothing: the player cancels the name box
    QString savePath; // empty: the player cancels the save dialog
    QStringList openPaths;
    QString folder;
    QStringList offeredNames;
    QStringList suggestedPaths;
};
