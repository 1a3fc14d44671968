// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/windows/messageboxes.h"

#include <QMessageBox>

namespace {
MessageBoxes *current = nullptr;
}

MessageBoxes::~MessageBoxes() = default;

void QtMessageBoxes::error(const QString &message)
{
    // A full stop is added to every error text, so callers pass the message without one.
    QMessageBox box(QMessageBox::Critical, ApplicationTitle, message + QLatin1Char('.'),
                    QMessageBox::Ok);
    box.exec();
}

void QtMessageBoxes::message(const QString &text, const QString &caption)
{
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok);
    box.exec();
}

MessageBoxes &Messages()
{
    static QtMessageBoxes standard;
    // The installed replacement wins; SetMessageBoxes(nullptr) goes back to the standard boxes,
    // which are made on first use.
    return current ? *current : standard;
}

void SetMessageBoxes(MessageBoxes *boxes)
{
    current = boxes;
}
