// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The system clipboard, behind a seam so tests can refuse or record a copy.
class ClipboardPort
{
public:
    virtual ~ClipboardPort() = default;
    // Puts the text on the clipboard as plain text; false when the clipboard could not be taken.
    virtual bool setText(const QString &text) = 0;
};

// The desktop's clipboard. On X11 it is served by the running event loop.
class SystemClipboard : public ClipboardPort
{
public:
    bool setText(const QString &text) override;
};

