// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class ClipboardPort;
class FileDialogPort;
class MessageBoxes;
class PrintPort;
class SoundService;
struct Settings;

// What the windows reach of the desktop: its message boxes, clipboard, printers, file
// dialogs and sound, and the program's settings file with the live flags read from it.
// main makes the real ones and hands this bundle to every window that needs any of them;
// tests hand in recorders and stand-ins. Nothing here is owned: whoever makes the bundle
// keeps its parts alive for as long as the windows that were handed it.
struct Desktop
{
    MessageBoxes &messages;
    ClipboardPort &clipboard;
    PrintPort &printer;
    FileDialogPort &fileDialogs;
    SoundService &sound;
    Settings &settings;
};
