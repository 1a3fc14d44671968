// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/logbox.h"

#include "ui/printpages.h"

#include <QCoreApplication>
#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QFontMetricsF>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

#include <algorithm>

namespace {

// A point is 1/72 inch, so a size in pixels times 72 divided by the screen's dots per inch gives
// the same size in points.
constexpr qreal PointsPerInch = 72;
// LogText ends every line with this pair, and PrintLog turns it back into a single LF before
// laying the text out.
constexpr QLatin1String LineEnd{"\r\n"};

// The explicit length means the view need not end in a null character, and it is decoded as UTF-8.
QString toQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void setTotal(QLabel *label, const QString &text)
{
    label->setText(text);
    // The labels size themselves to their text.
    label->adjustSize();
}

// The caret goes into the trailing empty paragraph, and the box scrolls so the newest line is in
// view.
void moveCaretToEnd(QPlainTextEdit *box)
{
    box->moveCursor(QTextCursor::End);
    box->ensureCursorVisible();
}

// The box's font for the printer: the same characters at the same physical size.
QFont printFont(const QPlainTextEdit *box)
{
    QFont font = box->font();
    // pixelSize() is positive only for a font sized in pixels, as ConfigureLogBox sets it. For
    // example, 12 pixels at 96 dpi gives 12 × 72 / 96 = 9 points, which the printer then scales to
    // its own resolution. A font already sized in points is returned unchanged.
    if (font.pixelSize() > 0)
        font.setPointSizeF(font.pixelSize() * PointsPerInch / box->logicalDpiY());
    return font;
}

} // namespace

void ConfigureLogBox(QPlainTextEdit *box)
{
    box->setReadOnly(true);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setUndoRedoEnabled(false);
    QFont font(LogFontFamily);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(LogFontPixels);
    box->setFont(font);
    // The tab stop is measured with the font just set, so the font must be set first.
    box->setTabStopDistance(LogTabStopFor(font));
}

qreal LogTabStopFor(const QFont &font)
{
    const QFontMetricsF metrics(font);
    // Starting from 0 means an empty list of column texts hands LogTabStop a width of 0.
    qreal widest = 0;
    for (const std::string &text : LogColumnTexts())
        widest = std::max(widest, metrics.horizontalAdvance(toQString(text)));
    return LogTabStop(widest);
}

void AppendLogLine(QPlainTextEdit *box, std::string_view line)
{
    // A separate cursor at the document's end writes the line whatever the user has selected. The
    // trailing '\n' opens the new empty paragraph that the log's layout requires.
    QTextCursor cursor(box->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(toQString(line) + QLatin1Char('\n'));
    moveCaretToEnd(box);
}

void AppendLogLines(QPlainTextEdit *box, const std::vector<std::string> &lines)
{
    for (const std::string &line : lines)
        AppendLogLine(box, line);
}

void EmptyLog(QPlainTextEdit *box)
{
    box->clear();
}

int LogLineCount(const QPlainTextEdit *box)
{
    // The empty paragraph after the last line end is no line.
    return box->document()->blockCount() - 1;
}

void DeleteLastLogLine(QPlainTextEdit *box)
{
    const int count = LogLineCount(box);
    if (count == 0)
        return;
    // The selection runs from the start of the last line to the document's end and takes in its
    // line end. For lines A and B (blocks A, B, empty), removing it leaves A and an empty block,
    // so the layout still holds.
    QTextCursor cursor(box->document()->findBlockByNumber(count - 1));
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    moveCaretToEnd(box);
}

QString LogText(const QPlainTextEdit *box)
{
    // Read block by block: toPlainText would turn no-break spaces into blanks.
    QString text;
    // Only the count line blocks are read, so the trailing empty paragraph is skipped. An empty
    // log gives an empty string.
    const int count = LogLineCount(box);
    QTextBlock block = box->document()->firstBlock();
    for (int i = 0; i < count; ++i, block = block.next())
        text += block.text() + LineEnd;
    return text;
}

void PrepareLogDisplay(const LogControls &controls, bool costBenefit)
{
    AppendLogLine(controls.box, Translate("Log", StartLine.data()));
    // This only greys the labels; ResetTotalsDisplay sets their state both ways.
    if (!costBenefit) {
        controls.ratioCaption->setEnabled(false);
        controls.ratioValue->setEnabled(false);
    }
}

void ResetLog(const LogControls &controls, bool costBenefit)
{
    // The box is emptied first, so the header becomes line one. costBenefit chooses which header
    // is written.
    EmptyLog(controls.box);
    AppendLogLine(controls.box, LogHeader(costBenefit));
}

void ResetTotalsDisplay(const LogControls &controls, bool costBenefit)
{
    // The ratio is zeroed too, even when it is off, so it never shows a value from an earlier run.
    setTotal(controls.costValue, ZeroTotalText);
    setTotal(controls.rewardValue, ZeroTotalText);
    setTotal(controls.ratioValue, ZeroTotalText);
    controls.ratioCaption->setEnabled(costBenefit);
    controls.ratioValue->setEnabled(costBenefit);
}

void ShowTotals(const LogControls &controls, float totalReward, float totalCost, float rewardCostRatio,
                bool costBenefit)
{
    setTotal(controls.costValue, toQString(WholeText(totalCost)));
    setTotal(controls.rewardValue, toQString(WholeText(totalReward)));
    // With the ratio off, its label keeps whatever text it had, normally the "0" from
    // ResetTotalsDisplay.
    if (costBenefit)
        setTotal(controls.ratioValue, toQString(RegionalRatio(rewardCostRatio)));
}

void ShowBooking(const LogControls &controls, const Booking &booking)
{
    AppendLogLine(controls.box, booking.line);
    setTotal(controls.costValue, toQString(booking.totalCost));
    setTotal(controls.rewardValue, toQString(booking.totalReward));
    // A booking with an empty ratio leaves the shown ratio as it was.
    if (!booking.ratio.empty())
        setTotal(controls.ratioValue, toQString(booking.ratio));
    if (!booking.closing.empty())
        AppendLogLines(controls.box, booking.closing);
}

void CopyLogToClipboard(QPlainTextEdit *box, ClipboardPort &clipboard)
{
    // Composed here: the box's own copy would end the lines with LF alone.
    if (clipboard.setText(LogText(box))) {
        AppendLogLine(box, Translate("Log", CopiedLine.data()));
        DeleteLastLogLine(box);
    }
    moveCaretToEnd(box);
}

void PrintLog(QPlainTextEdit *box, QWidget *parent, PrintPort &printers)
{
    QPrinter printer(QPrinter::HighResolution);
    // A false return means the user cancelled, and nothing is printed.
    if (!printers.choosePrinter(printer, parent))
        return;
    printer.setDocName(QCoreApplication::translate("Main", PrintJobTitle.data()));
    // The printer's whole printable area, no margins of the program's own.
    printer.setFullPage(false);
    const QPageLayout pageLayout = printer.pageLayout();
    // The margins become the printer's minimum margins, in the layout's own units.
    printer.setPageMargins(pageLayout.minimumMargins(), pageLayout.units());

    QTextDocument document;
    // Laying out against the printer means fonts are measured in printer pixels.
    document.documentLayout()->setPaintDevice(&printer);
    document.setDocumentMargin(0);
    document.setDefaultFont(printFont(box));
    QTextOption option;
    // Tab stops are given in screen pixels; the layout scales them to the printer.
    option.setTabStopDistance(box->tabStopDistance());
    // Paper cannot scroll sideways: a line too long for the page goes on below.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document.setDefaultTextOption(option);
    QString text = LogText(box);
    // CR LF becomes LF so that setPlainText makes one block per line. chop(1) drops the last LF so
    // no empty paragraph is printed. For example, "A\r\nB\r\n" becomes "A\nB\n" and then "A\nB".
    // An empty log stays empty.
    text.replace(LineEnd, QStringLiteral("\n"));
    text.chop(1);
    document.setPlainText(text);
    PrintPages(document, printer);
}
