// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The test doubles of the desktop services, one of each, shared by every test folder.

#include "desktop/clipboardport.h"
#include "desktop/desktop.h"
#include "desktop/filedialogport.h"
#include "desktop/messageboxes.h"
#include "desktop/printport.h"
#include "desktop/settingsfile.h"
#include "desktop/soundcues.h"

#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <string>
#include <vector>

// Records every cue instead of making a noise: played holds each file's name, calls its
// canonical path; both hold Beep for the default sound.
class RecordingSound : public SoundService
{
public:
    void play(const QString &filePath) override
    {
        const QFileInfo file(filePath);
        allPathsAbsolute = allPathsAbsolute && file.isAbsolute();
        played << file.fileName();
        calls.push_back(file.canonicalFilePath().toStdString());
        if (onPlay)
            onPlay();
    }
    void beep() override
    {
        played << QString::fromLatin1(Beep);
        calls.emplace_back(Beep);
        if (onPlay)
            onPlay();
    }

    static constexpr char Beep[] = "beep";
    QStringList played;
    std::vector<std::string> calls;
    // Cues are handed to the service by their full path.
    bool allPathsAbsolute = true;
    // Called after each cue is recorded, to see what the program showed when it sounded.
    std::function<void()> onPlay;
};

// Records every box; a message box returns
// at once, as if OK had been pressed, after running onMessage when a test wants something
// to happen while it is shown.
class RecordingMessageBoxes : public MessageBoxes
{
public:
    RecordingMessageBoxes() = default;
    RecordingMessageBoxes(const RecordingMessageBoxes &) = delete;
    RecordingMessageBoxes &operator=(const RecordingMessageBoxes &) = delete;

    void error(const QString &message) override { errors << message; }
    void message(const QString &text, const QString &caption) override
    {
        messages << text;
        captions << caption;
        if (onMessage)
            onMessage();
    }

    QStringList errors;
    QStringList messages;
    QStringList captions;
    std::function<void()> onMessage;
};

// Records each copy, or refuses the clipboard as a program holding it would.
class FakeClipboard : public ClipboardPort
{
public:
    bool setText(const QString &text) override
    {
        if (!available)
            return false;
        copies << text;
        return true;
    }

    bool available = true;
    QStringList copies;
};

// The player cancels every print dialog.
class CancellingPrintPort : public PrintPort
{
public:
    bool choosePrinter(QPrinter &, QWidget *) override
    {
        ++dialogs;
        return false;
    }
    int dialogs = 0;
};

// Stands for the file dialogs and the player's name box: each answered by the test, every
// question recorded.
class ScriptedFileDialogs : public FileDialogPort
{
public:
    ScriptedFileDialogs() = default;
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

// The desktop as tests hand it to windows: every service a recorder or a stand-in, and
// settings of the test's own (the file's path is for the test to set).
class TestDesktop
{
public:
    TestDesktop() = default;
    TestDesktop(const TestDesktop &) = delete;
    TestDesktop &operator=(const TestDesktop &) = delete;

    RecordingMessageBoxes boxes;
    FakeClipboard clipboard;
    CancellingPrintPort printPort;
    ScriptedFileDialogs dialogs;
    RecordingSound sound;
    Settings settings;
    // A test that needs another part makes a Desktop of its own from these and that part.
    Desktop desktop{boxes, clipboard, printPort, dialogs, sound, settings};
};
