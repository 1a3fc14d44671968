// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/shared/locale.h"
#include "tests/ui/log/logfixture.h"

#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

namespace {

// Timeout for each poppler tool, in milliseconds (30 seconds).
constexpr int ToolTimeoutMs = 30000;
// Points; the printable area of a PDF page has no margin at all.
constexpr double NearPageCorner = 6;

// Output of a poppler tool, or an empty optional when the tool is not installed.
std::optional<QString> runTool(const QString &tool, const QStringList &arguments)
{
    // A tool that is found but fails or times out gives an empty string, not nullopt, so its test
    // is not skipped but fails on the empty output.
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        return std::nullopt;
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(ToolTimeoutMs) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A line as pdftotext -layout gives it back: each tab becomes blanks, so blanks are
// compared as single ones.
QString printedForm(QString line)
{
    // pdftotext -layout marks each page break with a form feed, which would otherwise stick to the
    // first line of the next page.
    line.remove(QLatin1Char('\f'));
    // For example, "1\tRose\t5" and "1   Rose   5" both become "1 Rose 5".
    return line.replace(QRegularExpression(QStringLiteral("[ \t]+")), QStringLiteral(" ")).trimmed();
}

// Every line of the log on one printed line of its own, in order, and nothing else.
void expectEveryLinePrinted(const QPlainTextEdit *box, const QString &printed)
{
    QStringList expected;
    // SkipEmptyParts drops the empty string after the final CR LF and any empty log line, just as
    // blank printed lines are skipped below.
    const QStringList lines = LogText(box).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    for (const QString &line : lines)
        expected << printedForm(line);
    QStringList found;
    // Each line of the tool's output is compared in its collapsed form, in order, so extra,
    // missing or reordered lines all fail the comparison.
    for (const QString &line : printed.split(QLatin1Char('\n'))) {
        if (!printedForm(line).isEmpty())
            found << printedForm(line);
    }
    QCOMPARE(found, expected);
}

int pageCount(const QString &info)
{
    // Reads the count from pdfinfo's "Pages:" line; output without that line, such as the empty
    // string from a failed tool, counts 0 pages.
    const auto match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

void fillLog(LogWidgets &widgets, int32_t visits)
{
    // The five-column header comes first, then visit n costs 13 + n and pays 5.
    ResetLog(widgets.controls, true);
    for (int32_t number = 1; number <= visits; ++number)
        AppendLogLine(widgets.box, RegionalVisitLine(TestVisit(number, "Orchid", 5, 13 + number), true));
}

} // namespace

class PrintLogTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        UseDecimalSeparator(".");
        // A temporary folder that could not be created would make every PDF path unusable, so each
        // test stops at once.
        QVERIFY(m_folder.isValid());
    }
    void cleanup()
    {
        UseRegionalDecimalSeparator();
    }

    void aFinishedRunPrintsEveryLineAsOneJobTitledFlittaData()
    {
        LogWidgets widgets;
        fillLog(widgets, VisitsPerRun);
        // A full run with both options is 21 lines, few enough to fit on one page.
        AppendLogLines(widgets.box, RegionalRunSummaryLines(75, 300, 0.25f, true, true));
        const QString before = LogText(widgets.box);
        PdfPrintPort port(m_folder.filePath(QStringLiteral("run.pdf")));
        PrintLog(widgets.box, &widgets.window, port);

        // Both tools run before the check, so the test is skipped if either one is missing.
        const auto info = runTool(QStringLiteral("pdfinfo"), {port.m_fileName});
        const auto text = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), port.m_fileName, QStringLiteral("-")});
        if (!info || !text)
            QSKIP("poppler-utils are not installed");
        QVERIFY(info->contains(QRegularExpression(QStringLiteral("Title:\\s+Flitta Data\\n"))));
        QCOMPARE(pageCount(*info), 1);
        expectEveryLinePrinted(widgets.box, *text);
        // Printing must leave the log text exactly as it was before.
        QCOMPARE(LogText(widgets.box), before);
    }

    void theTextStartsAtTheCornerOfThePrintableAreaInTheBoxFont()
    {
        LogWidgets widgets;
        // Only the start line is printed, so "Click" is its first word.
        PrepareLogDisplay(widgets.controls, true);
        PdfPrintPort port(m_folder.filePath(QStringLiteral("start.pdf")));
        PrintLog(widgets.box, &widgets.window, port);

        // -bbox gives each word's box in points, which is matched here against the word "Click".
        const auto boxes = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), port.m_fileName, QStringLiteral("-")});
        const auto fonts = runTool(QStringLiteral("pdffonts"), {port.m_fileName});
        if (!boxes || !fonts)
            QSKIP("poppler-utils are not installed");
        const auto word = QRegularExpression(QStringLiteral(
            "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"[\\d.]+\" yMax=\"([\\d.]+)\">Click</word>")).match(*boxes);
        QVERIFY2(word.hasMatch(), qPrintable(*boxes));
        // The top-left corner of the word must lie within NearPageCorner points of the page corner
        // on both axes.
        QVERIFY(word.captured(1).toDouble() < NearPageCorner);
        QVERIFY(word.captured(2).toDouble() < NearPageCorner);
        // Twelve pixels on a 96 dpi screen are 9 points on paper.
        const double height = word.captured(3).toDouble() - word.captured(2).toDouble();
        // The range 7 to 13 points leaves room around the expected 9 for the height of the glyph
        // box.
        QVERIFY2(height > 7 && height < 13, qPrintable(QString::number(height)));
        // Either of the two font names in the pdffonts listing is accepted.
        QVERIFY2(fonts->contains(QStringLiteral("LiberationSans")) || fonts->contains(QStringLiteral("Arial")),
                 qPrintable(*fonts));
    }

    void aLongLogContinuesOnFurtherPagesWithoutLosingALine()
    {
        // 150 visits plus the header make 151 lines, more than one page can hold.
        constexpr int32_t ManyVisits = 150;
        LogWidgets widgets;
        fillLog(widgets, ManyVisits);
        PdfPrintPort port(m_folder.filePath(QStringLiteral("long.pdf")));
        PrintLog(widgets.box, &widgets.window, port);

        const auto info = runTool(QStringLiteral("pdfinfo"), {port.m_fileName});
        const auto text = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), port.m_fileName, QStringLiteral("-")});
        if (!info || !text)
            QSKIP("poppler-utils are not installed");
        QVERIFY(pageCount(*info) > 1);
        expectEveryLinePrinted(widgets.box, *text);
        // One job: every page is in the one file.
        QCOMPARE(text->count(QLatin1Char('\f')), pageCount(*info));
    }

    void cancellingTheDialogPrintsNothing()
    {
        LogWidgets widgets;
        fillLog(widgets, 3);
        const QString before = LogText(widgets.box);
        PdfPrintPort port(m_folder.filePath(QStringLiteral("cancelled.pdf")));
        // With m_confirm false the port counts the dialog and returns false, the same as a user
        // closing it.
        port.m_confirm = false;
        PrintLog(widgets.box, &widgets.window, port);
        // The dialog is opened exactly once, and no file is written.
        QCOMPARE(port.m_dialogs, 1);
        QVERIFY(!QFile::exists(port.m_fileName));
        QCOMPARE(LogText(widgets.box), before);
    }

    void aJobThatCannotBeWrittenIsReportedAndLeavesTheLog()
    {
        LogWidgets widgets;
        fillLog(widgets, 3);
        const QString before = LogText(widgets.box);
        // The folder named in the path does not exist, so the PDF file cannot be opened for
        // writing.
        PdfPrintPort port(m_folder.filePath(QStringLiteral("no such folder/job.pdf")));
        // The failure reaches the caller as std::runtime_error, and the log is left as it was.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, PrintLog(widgets.box, &widgets.window, port));
        QCOMPARE(LogText(widgets.box), before);
    }

    void withoutAnyPrinterTheDialogIsNotShownAndTheErrorIsReported()
    {
        // Only a machine with no printer can check this, so the test is skipped wherever a printer
        // is installed.
        if (!QPrinterInfo::availablePrinterNames().isEmpty())
            QSKIP("this machine has a printer");
        LogWidgets widgets;
        PrepareLogDisplay(widgets.controls, true);
        PrintDialogPort port;
        // A try block is used instead of QVERIFY_THROWS_EXCEPTION so the message text can be
        // compared.
        try {
            PrintLog(widgets.box, &widgets.window, port);
            QFAIL("no error reported");
        } catch (const std::runtime_error &error) {
            QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("No printer is installed"));
        }
        QCOMPARE(LogText(widgets.box), QStringLiteral("Click the Reset button to begin.\r\n"));
    }

private:
    // Created once for the test object; init checks it before every test, and each test writes its
    // own file into it.
    QTemporaryDir m_folder;
};

QTEST_MAIN(PrintLogTest)
#include "test_printlog.moc"
