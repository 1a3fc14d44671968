// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/printpages.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>

#include <stdexcept>

namespace {

[[noreturn]] void abandonJob(QPrinter &printer, QPainter &painter, const QString &message)
{
    // The printer is aborted first, and the painter is ended only if it was ever begun. The
    // function never returns.
    printer.abort();
    if (painter.isActive())
        painter.end();
    throw std::runtime_error(message.toStdString());
}

} // namespace

void PrintPages(QTextDocument &document, QPrinter &printer)
{
    // The page size is in printer device pixels, the same units the document is laid out in
    // against the printer.
    const QSizeF page(printer.width(), printer.height());
    // With a page size the layout moves a line that would cross a page end to the next page.
    document.setPageSize(page);

    QPainter painter;
    if (!painter.begin(&printer))
        abandonJob(printer, painter, QCoreApplication::translate("Desktop", "The print job could not be started"));
    // pageCount is read after setPageSize, so it counts the printed pages.
    for (int index = 0; index < document.pageCount(); ++index) {
        if (index > 0 && !printer.newPage())
            abandonJob(printer, painter, QCoreApplication::translate("Desktop", "The printer could not start a new page"));
        // Page i covers document heights from i × height onward. For a height of 1000, page 1
        // spans 1000 to 2000 and is shifted up by 1000 to paint at the top of the sheet.
        const QRectF pageArea(QPointF(0, index * page.height()), page);
        painter.save();
        painter.translate(0, -pageArea.top());
        document.drawContents(&painter, pageArea);
        painter.restore();
    }
    // A painter that fails to end, or a printer left in its error state, counts as a failed job.
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        throw std::runtime_error(QCoreApplication::translate("Desktop", "The print job failed").toStdString());
}
