// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QPrinter;
class QWidget;

// The choice of printer, behind a seam so tests print to a PDF file without a dialog.
class PrintPort
{
public:
    virtual ~PrintPort() = default;
    // Sets the printer up for the job; false when the user cancels. Throws
    // std::runtime_error when there is no printer to choose.
    virtual bool choosePrinter(QPrinter &printer, QWidget *parent) = 0;
};

// Qt's print dialog offering the choice of printer and the number of copies only.
class PrintDialogPort : public PrintPort
{
public:
    bool choosePrinter(QPrinter &printer, QWidget *parent) override;
};

