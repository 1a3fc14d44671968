// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/shared/locale.h"
#include "tests/ui/log/logfixture.h"

#include <QFontInfo>
#include <QLocale>
#include <QTest>
#include <QTextCursor>

namespace {

// Books a whole run of 15 visits the way the main window does; visit 9 returns to a
// flower and pays nothing.
void bookRun(LogWidgets &widgets, bool costBenefit, bool displaySummary)
{
    // The log and the totals labels are reset separately, the same way the main window does it.
    ResetLog(widgets.controls, costBenefit);
    ResetTotalsDisplay(widgets.controls, costBenefit);
    // Totals are kept as floats, and the ratio shown is total reward over total cost, not the last
    // visit's own ratio.
    float totalReward = 0, totalCost = 0, ratio = 0;
    for (int32_t number = 1; number <= VisitsPerRun; ++number) {
        // Costs run from 21 to 35, and every visit but the ninth pays 7.
        const VisitRecord record = TestVisit(number, number == 9 ? "Poppy" : "Rose", number == 9 ? 0 : 7, 20 + number);
        const std::string line = RegionalVisitLine(record, costBenefit);
        totalReward += static_cast<float>(record.reward);
        totalCost += static_cast<float>(record.cost);
        ratio = totalReward / totalCost;
        AppendLogLine(widgets.box, line);
        // The labels are updated after each line, so after the loop they show the run's final
        // totals.
        ShowTotals(widgets.controls, totalReward, totalCost, ratio, costBenefit);
    }
    AppendLogLines(widgets.box, RegionalRunSummaryLines(totalReward, totalCost, ratio, displaySummary, costBenefit));
}

QStringList logLines(const QPlainTextEdit *box)
{
    // Each line ends in CR LF, so the split leaves one empty string after the last line;
    // removeLast drops it, and an empty log gives an empty list.
    QStringList lines = LogText(box).split(QStringLiteral("\r\n"));
    lines.removeLast();
    return lines;
}

} // namespace

class LogBoxTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { UseDecimalSeparator("."); }
    void cleanup() { UseRegionalDecimalSeparator(); }

    // QFontInfo reports the pixel size the font actually resolved to, not only the size that was
    // asked for.
    void boxIsReadOnlyUnwrappedArialOfTwelvePixels()
    {
        LogWidgets widgets;
        QVERIFY(widgets.box->isReadOnly());
        QCOMPARE(widgets.box->lineWrapMode(), QPlainTextEdit::NoWrap);
        QCOMPARE(widgets.box->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(widgets.box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(widgets.box->font().family(), QStringLiteral("Arial"));
        QCOMPARE(QFontInfo(widgets.box->font()).pixelSize(), LogFontPixels);
    }

    // An empty box counts no lines, and deleting from it leaves it as it was.
    void linesAreAppendedCountedAndDeletedWithTheirLineEnds()
    {
        LogWidgets widgets;
        QCOMPARE(LogLineCount(widgets.box), 0);
        QCOMPARE(LogText(widgets.box), QString());
        DeleteLastLogLine(widgets.box);
        QCOMPARE(LogLineCount(widgets.box), 0);

        AppendLogLine(widgets.box, "first");
        // An empty line still counts as a line and adds its own CR LF.
        AppendLogLine(widgets.box, "");
        AppendLogLine(widgets.box, "3\tRose\t7\t83");
        QCOMPARE(LogLineCount(widgets.box), 3);
        QCOMPARE(LogText(widgets.box), QStringLiteral("first\r\n\r\n3\tRose\t7\t83\r\n"));

        // Deleting takes the line's CR LF with it, so the text ends at the previous line end.
        DeleteLastLogLine(widgets.box);
        QCOMPARE(LogText(widgets.box), QStringLiteral("first\r\n\r\n"));
        DeleteLastLogLine(widgets.box);
        DeleteLastLogLine(widgets.box);
        QCOMPARE(LogLineCount(widgets.box), 0);
        QCOMPARE(LogText(widgets.box), QString());
    }

    // After EmptyLog the document's default font keeps the log's pixel size, so later lines keep
    // the box font.
    void emptyingKeepsTheBoxFont()
    {
        LogWidgets widgets;
        AppendLogLine(widgets.box, "a line");
        EmptyLog(widgets.box);
        QCOMPARE(LogLineCount(widgets.box), 0);
        QCOMPARE(widgets.box->document()->defaultFont().pixelSize(), LogFontPixels);
    }

    void nonAsciiNamesSurviveUnchanged()
    {
        LogWidgets widgets;
        // The literal is split because a hex escape reads every hex digit that follows it, so the
        // d after \xa4 would otherwise join the escape. The bytes are UTF-8 and must come back as
        // U+00E4 and U+00A0.
        AppendLogLine(widgets.box, "1\tM\xc3\xa4" "dchenauge\xc2\xa0" "X\t3\t13");
        QCOMPARE(LogText(widgets.box), QStringLiteral("1\tM\u00e4dchenauge\u00a0X\t3\t13\r\n"));
    }

    void windowCreationShowsTheStartLineAndGreysTheRatioWhenOff()
    {
        // Both option values are checked, and each gets a freshly built set of widgets.
        for (const bool costBenefit : {true, false}) {
            LogWidgets widgets;
            PrepareLogDisplay(widgets.controls, costBenefit);
            QCOMPARE(LogText(widgets.box), QStringLiteral("Click the Reset button to begin.\r\n"));
            // The ratio's caption and value are enabled exactly when the ratio option is on, and
            // the value keeps the form's "0".
            QCOMPARE(widgets.controls.ratioCaption->isEnabled(), costBenefit);
            QCOMPARE(widgets.controls.ratioValue->isEnabled(), costBenefit);
            QCOMPARE(widgets.controls.ratioValue->text(), QStringLiteral("0"));
        }
    }

    // A reset discards every line, the visit lines included, and writes only the header that
    // matches the option.
    void resetLeavesTheHeaderAlone()
    {
        LogWidgets widgets;
        PrepareLogDisplay(widgets.controls, true);
        ResetLog(widgets.controls, true);
        QCOMPARE(LogText(widgets.box), QStringLiteral("Visit #\tFlower\tReward\tCost\tRatio\r\n"));
        AppendLogLine(widgets.box, "1\tRose\t7\t13\t0.538");
        ResetLog(widgets.controls, false);
        QCOMPARE(LogText(widgets.box), QStringLiteral("Visit #\tFlower\tReward\tCost\r\n"));
    }

    void resetTotalsDisplayZeroesTheValuesAndFollowsTheRatioOption()
    {
        LogWidgets widgets;
        const LogControls &c = widgets.controls;
        PrepareLogDisplay(c, false);
        // Non-zero totals are shown first so that the reset has something to zero.
        ShowTotals(c, 83, 640, 83.0f / 640, true);

        ResetTotalsDisplay(c, true);
        for (QLabel *value : {c.costValue, c.rewardValue, c.ratioValue})
            QCOMPARE(value->text(), QStringLiteral("0"));
        QVERIFY(c.ratioCaption->isEnabled() && c.ratioValue->isEnabled());

        ResetTotalsDisplay(c, false);
        QVERIFY(!c.ratioCaption->isEnabled() && !c.ratioValue->isEnabled());
        // The ratio's caption is the form's and never changes.
        QCOMPARE(c.ratioCaption->text(), QStringLiteral("Ratio:"));
    }

    // 11 / 34 = 0.3235, which is shown as 0.324.
    void showTotalsWritesCostRewardAndOnlyWithTheOptionTheRatio()
    {
        LogWidgets widgets;
        const LogControls &c = widgets.controls;
        ResetTotalsDisplay(c, true);
        ShowTotals(c, 11, 34, 11.0f / 34, true);
        QCOMPARE(c.costValue->text(), QStringLiteral("34"));
        QCOMPARE(c.rewardValue->text(), QStringLiteral("11"));
        QCOMPARE(c.ratioValue->text(), QStringLiteral("0.324"));
        QVERIFY(c.ratioValue->isEnabled());

        ResetTotalsDisplay(c, false);
        // With the option off, the ratio passed in is ignored, and the label keeps "0" and stays
        // greyed.
        ShowTotals(c, 11, 34, 11.0f / 34, false);
        QCOMPARE(c.costValue->text(), QStringLiteral("34"));
        QCOMPARE(c.rewardValue->text(), QStringLiteral("11"));
        QCOMPARE(c.ratioValue->text(), QStringLiteral("0"));
        QVERIFY(!c.ratioValue->isEnabled());
    }

    // Going from "0" to "1234" must widen the label, so a longer total is not clipped.
    void valueLabelsSizeThemselvesToTheirText()
    {
        LogWidgets widgets;
        const LogControls &c = widgets.controls;
        ResetTotalsDisplay(c, true);
        const int zeroWidth = c.costValue->width();
        ShowTotals(c, 11, 1234, 11.0f / 1234, true);
        QVERIFY(c.costValue->width() > zeroWidth);
    }

    // The 21 lines are the header, 15 visits, three summary lines, the rule and the end line.
    void finishedRunWithBothOptionsHasTwentyOneLines()
    {
        LogWidgets widgets;
        bookRun(widgets, true, true);
        const QStringList lines = logLines(widgets.box);
        QCOMPARE(LogLineCount(widgets.box), 21);
        QCOMPARE(lines.size(), 21);
        QCOMPARE(lines.first(), QStringLiteral("Visit #\tFlower\tReward\tCost\tRatio"));
        // A visit line shows that visit's own ratio, 7 / 21 = 0.333, not the running total.
        QCOMPARE(lines.at(1), QStringLiteral("1\tRose\t7\t21\t0.333"));
        QCOMPARE(lines.at(9), QStringLiteral("9\tPoppy\t0\t29\t0.000"));
        // 14 paying visits of 7; costs 21 to 35.
        QCOMPARE(lines.at(16), QStringLiteral("Total Reward:\t98"));
        QCOMPARE(lines.at(17), QStringLiteral("Total Cost  :\t420"));
        // 98 / 420 = 0.2333 is shown as 0.233, the same value the ratio label shows.
        QCOMPARE(lines.at(18), QStringLiteral("Total Reward/Cost:\t0.233"));
        QCOMPARE(lines.at(19), QString(52, QLatin1Char('-')));
        QCOMPARE(lines.at(20), QStringLiteral("End of run.  Click Reset to run again."));
        QCOMPARE(widgets.controls.rewardValue->text(), QStringLiteral("98"));
        QCOMPARE(widgets.controls.costValue->text(), QStringLiteral("420"));
        QCOMPARE(widgets.controls.ratioValue->text(), QStringLiteral("0.233"));
    }

    // The 20 lines are the header, 15 visits, two totals, the rule and the end line.
    void withoutTheRatioEveryLineHasFourFieldsAndTheSummaryTwoLines()
    {
        LogWidgets widgets;
        bookRun(widgets, false, true);
        const QStringList lines = logLines(widgets.box);
        QCOMPARE(lines.size(), 20);
        // Indexes 0 to VisitsPerRun cover the header and all 15 visit lines, and each has three
        // tabs, which makes four fields.
        for (int i = 0; i <= VisitsPerRun; ++i)
            QCOMPARE(lines.at(i).count(QLatin1Char('\t')), 3);
        QCOMPARE(lines.at(16), QStringLiteral("Total Reward:\t98"));
        QCOMPARE(lines.at(17), QStringLiteral("Total Cost  :\t420"));
        QCOMPARE(lines.at(18), QString(52, QLatin1Char('-')));
        QCOMPARE(widgets.controls.ratioValue->text(), QStringLiteral("0"));
        QVERIFY(!widgets.controls.ratioCaption->isEnabled() && !widgets.controls.ratioValue->isEnabled());
    }

    // Without the summary the log has 18 lines: the header, 15 visits, the rule and the end line.
    void withoutTheSummaryTheLastVisitIsFollowedByRuleAndEndLine()
    {
        LogWidgets widgets;
        bookRun(widgets, true, false);
        const QStringList lines = logLines(widgets.box);
        QCOMPARE(lines.size(), 18);
        QVERIFY(lines.at(15).startsWith(QStringLiteral("15\tRose\t")));
        QCOMPARE(lines.at(16), QString(52, QLatin1Char('-')));
        QCOMPARE(lines.at(17), QStringLiteral("End of run.  Click Reset to run again."));
    }

    void theRealSeparatorIsQtsRegionalDecimalPoint()
    {
        UseRegionalDecimalSeparator();
        const QString point = QLocale::system().decimalPoint();
        // The ratio always has three decimals, trailing zeros included, joined to the whole part
        // by the system locale's decimal point.
        QCOMPARE(QString::fromStdString(RegionalRatio(0.08f)), QStringLiteral("0") + point + QStringLiteral("080"));
    }

    // Run by its own test entry under German regional settings (LC_ALL=de_DE.UTF-8).
    void decimalCommaUnderGermanRegionalSettings()
    {
        // The test can pass only when the system locale uses a decimal comma, so on any other
        // setting it is skipped.
        if (QLocale::system().decimalPoint() != QStringLiteral(","))
            QSKIP("the regional settings here have no decimal comma");
        UseRegionalDecimalSeparator();
        LogWidgets widgets;
        ResetLog(widgets.controls, true);
        AppendLogLine(widgets.box, RegionalVisitLine(TestVisit(1, "Rose", 1234, 13), true));
        AppendLogLine(widgets.box, RegionalVisitLine(TestVisit(2, "Daisy", 1, 13), true));
        ShowTotals(widgets.controls, 1235, 1026, 1235.0f / 1026, true);
        QCOMPARE(logLines(widgets.box).at(1), QStringLiteral("1\tRose\t1234\t13\t94,900"));
        QCOMPARE(logLines(widgets.box).at(2), QStringLiteral("2\tDaisy\t1\t13\t0,077"));
        // Under German settings the totals are still written without thousands grouping, 1026 and
        // not 1.026, while the ratio takes the comma.
        QCOMPARE(widgets.controls.costValue->text(), QStringLiteral("1026"));
        QCOMPARE(widgets.controls.rewardValue->text(), QStringLiteral("1235"));
        QCOMPARE(widgets.controls.ratioValue->text(), QStringLiteral("1,200"));
    }
};

QTEST_MAIN(LogBoxTest)
#include "test_logbox.moc"
