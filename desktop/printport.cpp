// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/printport.h"

#include <QCoreApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <stdexcept>

bool PrintDialogPort::choosePrinter(QPrinter &printer, QWidget *parent)
{
    // Qt's dialog would still offer printing to a file, which this command does not.
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        throw std::runtime_error(QCoreApplication::translate("Desktop", "No printer is installed").toStdString());

    QPrintDialog dialog(&printer, parent);
    // Printer and copies only: no page range, selection, current page or file output.
    dialog.setOptions(QAbstractPrintDialog::PrintCollateCopies);
    return dialog.exec() == QDialog::Accepted;
}
