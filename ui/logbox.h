// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/logtext.h"
#include "core/play.h"
#include "desktop/clipboardport.h"
#include "desktop/logtext.h"
#include "desktop/printport.h"

#include <QCoreApplication>
#include <QFont>
#include <QString>

#include <string>
#include <string_view>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QWidget;

// The log box RichEdit1 and the totals labels of the main window. The box holds the log
// and nothing else does: its document is every line followed by a line end, so it always
// ends in an empty paragraph where the caret rests. Change it only through these routines.

inline constexpr QLatin1String LogFontFamily{"Arial"};
constexpr int LogFontPixels = 12;
// Half an inch on a 96 dpi screen, the classic rich-edit tab stop.
constexpr qreal LogTabStopPixels = ClassicLogTabStop;
// The log's tab stop in this font: the classic one, or wider where the chosen language's
// column texts need it.
qreal LogTabStopFor(const QFont &font);
inline constexpr QLatin1String PrintJobTitle{QT_TRANSLATE_NOOP("Main", "Flitta Data")};
inline constexpr QLatin1String ZeroTotalText{"0"};

// The log box and the totals under it: the values of cost and reward, and the ratio with
// its caption, which grey together when the ratio is off.
struct LogControls
{
    QPlainTextEdit *box;
    QLabel *costValue;
    QLabel *rewardValue;
    QLabel *ratioCaption, *ratioValue;
};

// Read-only, no word wrap, both scroll bars, Arial with 12-pixel characters.
void ConfigureLogBox(QPlainTextEdit *box);
void AppendLogLine(QPlainTextEdit *box, std::string_view line);
void AppendLogLines(QPlainTextEdit *box, const std::vector<std::string> &lines);
void EmptyLog(QPlainTextEdit *box);
int LogLineCount(const QPlainTextEdit *box);
void DeleteLastLogLine(QPlainTextEdit *box);
// The box's whole text: every line, the last one included, ends with CR LF.
QString LogText(const QPlainTextEdit *box);

// At window creation: the start line, and the ratio labels greyed when the ratio is off.
void PrepareLogDisplay(const LogControls &controls, bool costBenefit);
void ResetLog(const LogControls &controls, bool costBenefit);
void ResetTotalsDisplay(const LogControls &controls, bool costBenefit);
void ShowTotals(const LogControls &controls, float totalReward, float totalCost, float rewardCostRatio,
                bool costBenefit);
// A booked visit: its line, the totals as it gives them and, after the run's last visit,
// the closing lines.
void ShowBooking(const LogControls &controls, const Booking &booking);

// Foraging Data: the whole log onto the clipboard as tab-separated text with CR LF line
// ends. A clipboard that cannot be taken gets nothing and nothing is reported.
void CopyLogToClipboard(QPlainTextEdit *box, ClipboardPort &clipboard);
// Print: one job "Flitta Data" on the printer that the print port chooses; cancelling does
// nothing. Throws std::runtime_error when no printer is available or the job fails.
void PrintLog(QPlainTextEdit *box, QWidget *parent, PrintPort &printers);
