// SPDX-License-Identifier: GPL-3.0-or-later
#include "log/clipboardport.h"

#include "display/serviceslot.h"

#include <QClipboard>
#include <QGuiApplication>

ClipboardPort::~ClipboardPort() = default;

namespace {
ServiceSlot<ClipboardPort, SystemClipboard> clipboards;
}

ClipboardPort &Clipboard()
{
    return clipboards.inUse();
}

void SetClipboardPort(ClipboardPort *clipboard)
{
    clipboards.install(clipboard);
}

bool SystemClipboard::setText(const QString &text)
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return false;
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(text, QClipboard::Clipboard);
    // setText reports nothing; reading back shows whether the program holds the clipboard now.
    return clipboard->text(QClipboard::Clipboard) == text;
}
