// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/shared/locale.h"
#include "tests/ui/log/logfixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>
#include <QTextCursor>

namespace {

void expectNothingSelectedAndCaretAtEnd(QPlainTextEdit *box)
{
    // Checks the state every copy must leave behind: no selection in the box and the caret after
    // the last character, wherever the cursor was before the copy.
    const QTextCursor caret = box->textCursor();
    QVERIFY(!caret.hasSelection());
    QVERIFY(caret.atEnd());
}

void bookThreeVisits(LogWidgets &widgets)
{
    // With the ratio option on, the reset leaves only the five-column header, so the box ends up
    // with four lines: the header and three visits.
    ResetLog(widgets.controls, true);
    AppendLogLine(widgets.box, RegionalVisitLine(TestVisit(1, "Rose", 7, 13), true));
    AppendLogLine(widgets.box, RegionalVisitLine(TestVisit(2, "Camel", 10, 150), true));
    // A visit that pays nothing still gets a ratio: 0 / 21 is printed as 0.000, as the last line
    // of ThreeVisitsBytes shows.
    AppendLogLine(widgets.box, RegionalVisitLine(TestVisit(3, "Rose", 0, 21), true));
}

// Ratios are rounded to three decimals: 7 / 13 = 0.5384 gives 0.538 and 10 / 150 = 0.0667 gives
// 0.067. Every line, the last included, ends in CR LF, and the point comes from init below.
const QByteArray ThreeVisitsBytes = "Visit #\tFlower\tReward\tCost\tRatio\r\n"
                                    "1\tRose\t7\t13\t0.538\r\n"
                                    "2\tCamel\t10\t150\t0.067\r\n"
                                    "3\tRose\t0\t21\t0.000\r\n";

} // namespace

class CopyLogTest : public QObject
{
    Q_OBJECT

private slots:
    // Forcing "." makes the expected bytes the same on every machine; cleanup puts the regional
    // separator back so later tests see the real setting.
    void init() { UseDecimalSeparator("."); }
    void cleanup()
    {
        UseRegionalDecimalSeparator();
    }

    // PrepareLogDisplay writes only the start line, and the copy carries it with its CR LF line
    // end.
    void beforeTheFirstResetTheClipboardGetsTheStartLine()
    {
        LogWidgets widgets;
        PrepareLogDisplay(widgets.controls, true);
        FakeClipboard clipboard;
        CopyLogToClipboard(widgets.box, clipboard);
        QCOMPARE(clipboard.copies.size(), 1);
        QCOMPARE(clipboard.copies.first().toUtf8(), QByteArray("Click the Reset button to begin.\r\n"));
        QCOMPARE(LogText(widgets.box), QStringLiteral("Click the Reset button to begin.\r\n"));
        expectNothingSelectedAndCaretAtEnd(widgets.box);
    }

    // Copying reads the log without consuming it, so a second copy gets identical bytes; four
    // lines are the header and three visits.
    void copyingTwiceGivesTheSameBytesAndKeepsTheLog()
    {
        LogWidgets widgets;
        bookThreeVisits(widgets);
        FakeClipboard clipboard;
        CopyLogToClipboard(widgets.box, clipboard);
        CopyLogToClipboard(widgets.box, clipboard);
        QCOMPARE(clipboard.copies.size(), 2);
        QCOMPARE(clipboard.copies.at(0).toUtf8(), ThreeVisitsBytes);
        QCOMPARE(clipboard.copies.at(1).toUtf8(), ThreeVisitsBytes);
        QCOMPARE(LogText(widgets.box).toUtf8(), ThreeVisitsBytes);
        QCOMPARE(LogLineCount(widgets.box), 4);
        expectNothingSelectedAndCaretAtEnd(widgets.box);
    }

    // The cursor starts at the document's start, NextBlock moves it to the first visit line, and
    // EndOfBlock with KeepAnchor selects that line alone.
    void aSelectionInTheBoxDoesNotLimitTheCopyAndIsDropped()
    {
        LogWidgets widgets;
        bookThreeVisits(widgets);
        QTextCursor part(widgets.box->document());
        part.movePosition(QTextCursor::NextBlock);
        part.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        widgets.box->setTextCursor(part);
        FakeClipboard clipboard;
        CopyLogToClipboard(widgets.box, clipboard);
        QCOMPARE(clipboard.copies.value(0).toUtf8(), ThreeVisitsBytes);
        expectNothingSelectedAndCaretAtEnd(widgets.box);
    }

    // Without the ratio the summary is two totals, the rule and the end line, so the log is 1 + 15
    // + 4 = 20 lines.
    void aFinishedRunIsCopiedWithALineEndAfterTheClosingLine()
    {
        LogWidgets widgets;
        ResetLog(widgets.controls, false);
        for (int32_t number = 1; number <= VisitsPerRun; ++number)
            AppendLogLine(widgets.box, RegionalVisitLine(TestVisit(number, "Daisy", 8, 20), false));
        AppendLogLines(widgets.box, RegionalRunSummaryLines(120, 300, 0.4f, true, false));
        FakeClipboard clipboard;
        CopyLogToClipboard(widgets.box, clipboard);
        const QByteArray bytes = clipboard.copies.value(0).toUtf8();
        // Twenty CR LF pairs and twenty LF bytes mean no line ends in a bare LF.
        QCOMPARE(bytes.count("\r\n"), 20);
        QCOMPARE(bytes.count('\n'), 20);
        QVERIFY(bytes.endsWith("Total Cost  :\t300\r\n" + QByteArray(52, '-')
                               + "\r\nEnd of run.  Click Reset to run again.\r\n"));
        // The copied text holds the log alone, with no "Copied" message in it.
        QVERIFY(!bytes.contains("Copied"));
    }

    // With the clipboard unavailable nothing is recorded, and the box keeps its text and still
    // ends with no selection.
    void aRefusedClipboardLeavesEverythingAsItWas()
    {
        LogWidgets widgets;
        bookThreeVisits(widgets);
        FakeClipboard clipboard;
        clipboard.available = false;
        CopyLogToClipboard(widgets.box, clipboard);
        QVERIFY(clipboard.copies.isEmpty());
        QCOMPARE(LogText(widgets.box).toUtf8(), ThreeVisitsBytes);
        expectNothingSelectedAndCaretAtEnd(widgets.box);
    }

    // Goes through Qt's application clipboard instead of the fake and reads the text back from its
    // MIME data.
    void theSystemClipboardReceivesTheLogAsPlainText()
    {
        LogWidgets widgets;
        bookThreeVisits(widgets);
        SystemClipboard clipboard;
        CopyLogToClipboard(widgets.box, clipboard);
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data && data->hasText());
        QCOMPARE(data->text().toUtf8(), ThreeVisitsBytes);
        QCOMPARE(LogText(widgets.box).toUtf8(), ThreeVisitsBytes);
    }
};

QTEST_MAIN(CopyLogTest)
#include "test_copylog.moc"
