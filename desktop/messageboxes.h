// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <exception>

// The application's title: the caption of every message box of the program.
inline constexpr QLatin1String ApplicationTitle{"Flitta"};

// The program's message boxes, behind a seam so tests run without modal boxes.
class MessageBoxes
{
public:
    virtual ~MessageBoxes() = default;
    // The standard error box: the message followed by a full stop, caption "Flitta",
    // stop icon, OK.
    virtual void error(const QString &message) = 0;
    // A plain modal box: text, caption, OK, no icon.
    virtual void message(const QString &text, const QString &caption) = 0;
};

// QMessageBox, modal.
class QtMessageBoxes : public MessageBoxes
{
public:
    void error(const QString &message) override;
    void message(const QString &text, const QString &caption) override;
};

// Qt does not let exceptions pass through its event handlers, so every handler body runs
// inside this guard: an error ends the handler at the failing step and is shown.
template <typename Handler>
void Guarded(MessageBoxes &boxes, Handler &&handler)
{
    try {
        handler();
    } catch (const std::exception &error) {
        boxes.error(QString::fromUtf8(error.what()));
    }
}
