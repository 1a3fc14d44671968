// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/clipboardport.h"

#include <QClipboard>
#include <QGuiApplication>

bool SystemClipboard::setText(const QString &text)
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return false;
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(text, QClipboard::Clipboard);
    // setText reports nothing; reading back shows whether the program holds the clipboard now.
    return clipboard->text(QClipboard::Clipboard) == text;
}
