// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/messageboxes.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>

namespace {

// A box needs the widgets' application object; without one the text goes to standard error.
bool canShowBoxes()
{
    return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
}

} // namespace

void QtMessageBoxes::error(const QString &message)
{
    if (!canShowBoxes()) {
        std::fprintf(stderr, "%s: %s.\n", qPrintable(ApplicationTitle), qPrintable(message));
        return;
    }
    QMessageBox box(QMessageBox::Critical, ApplicationTitle, message + QLatin1Char('.'),
                    QMessageBox::Ok);
    box.exec();
}

void QtMessageBoxes::message(const QString &text, const QString &caption)
{
    if (!canShowBoxes()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(caption), qPrintable(text));
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok);
    box.exec();
}

