// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The test doubles of the desktop services, one of each, shared by every test folder.

#include "app/soundcues.h"
#include "display/windows/messageboxes.h"
#include "log/clipboardport.h"

#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <functional>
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
    }
    void beep() override
    {
        played << QString::fromLatin1(Beep);
        calls.emplace_back(Beep);
    }

    static constexpr char Beep[] = "beep";
    QStringList played;
    std::vector<std::string> calls;
    // Cues are handed to the service by their full path.
    bool allPathsAbsolute = true;
};

// Is the program's message boxes while it lives. Records every box; a message box returns
// at once, as if OK had been pressed, after running onMessage when a test wants something
// to happen while it is shown.
class RecordingMessageBoxes : public MessageBoxes
{
public:
    RecordingMessageBoxes() { SetMessageBoxes(this); }
    ~RecordingMessageBoxes() override
    {
        if (&Messages() == this)
            SetMessageBoxes(nullptr);
    }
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
