// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/lessonplanwindow.h"

#include "desktop/messageboxes.h"
#include "desktop/printport.h"
#include "ui/formlook.h"
#include "ui/printpages.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QAbstractTextDocumentLayout>
#include <QPageLayout>
#include <QPrinter>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>


namespace {

// Marked for translation here and translated in the "LessonPlan" context at each use.
constexpr QLatin1String Caption{QT_TRANSLATE_NOOP("LessonPlan", "Flitta - Lesson Plan")};
// Small enough for the whole plan on one A4 or Letter page, large enough to read.
constexpr qreal PrintPointSize = 9;
// Millimetres, the same on all four sides.
constexpr qreal PrintMarginMm = 10;
// Tight margins on headings, paragraphs and list items keep the plan short enough for one page.
constexpr QLatin1String PrintStyle{"h1 { font-size: x-large; margin: 0; } h2 { font-size: medium; margin-top: 8px; "
                                   "margin-bottom: 2px; } p { margin: 3px 0; } li { margin: 1px 0; } "
                                   "th { background-color: #e8e8e8; }"};

// Every text from the plan goes through here, so a <, > or & in it prints as text and not as
// markup.
QString html(const std::string &text)
{
    return QString::fromStdString(text).toHtmlEscaped();
}

// items is any range of things a std::string can be made from; {"A", "B"} with "th" gives
// "<th>A</th><th>B</th>".
QString cells(const auto &items, const char *tag)
{
    QString row;
    for (const auto &item : items)
        row += QStringLiteral("<%1>%2</%1>").arg(QLatin1String(tag), html(std::string(item)));
    return row;
}

} // namespace

// The translated strings carry the markup around their placeholders, so a translation keeps the
// HTML structure with the words.
QString LessonPlanHtml(const LessonPlan &plan)
{
    QString text = QStringLiteral("<h1>%1</h1><p><i>%2</i></p>").arg(html(plan.title), html(plan.subtitle));
    text += QCoreApplication::translate("LessonPlan", "<p><b>The question:</b> %1</p><p>%2</p>").arg(html(plan.question), html(plan.idea));
    text += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\" width=\"100%\">");
    for (const LessonCondition &condition : plan.conditions)
        text += QCoreApplication::translate("LessonPlan", "<tr><td><b>Meadow %1</b></td><td><tt><b>%2</b></tt></td><td>%3</td></tr>")
                    .arg(html(condition.label), html(condition.fieldCode), html(condition.settings));
    text += QStringLiteral("</table>");
    text += QCoreApplication::translate("LessonPlan", "<h2>What to do</h2><ol>");
    for (const std::string &step : plan.steps)
        text += QStringLiteral("<li>%1</li>").arg(html(step));
    text += QCoreApplication::translate("LessonPlan", "</ol><p><b>%1</b><br>My guess: ______________________________________________</p>")
                .arg(html(plan.guess));
    text += QCoreApplication::translate("LessonPlan", "<h2>Our results</h2><table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\"><tr>")
            + cells(plan.tableColumns, "th") + QStringLiteral("</tr>");
    // tableRows blank rows with one cell per column: three columns and two rows give two rows of
    // three cells, each holding a non-breaking space so it is not empty.
    for (int row = 0; row < plan.tableRows; ++row)
        text += QStringLiteral("<tr>") + QStringLiteral("<td>&nbsp;</td>").repeated(static_cast<qsizetype>(plan.tableColumns.size()))
                + QStringLiteral("</tr>");
    text += QStringLiteral("</table><h2>%1</h2>").arg(html(plan.expectedHeading));
    // The figures table appears only when there are figures; its empty first header stands over
    // the column of measure names.
    if (!plan.figures.empty()) {
        text += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\" width=\"100%\"><tr><th></th>")
                + cells(plan.figureColumns, "th") + QStringLiteral("</tr>");
        for (const LessonFigure &figure : plan.figures)
            text += QStringLiteral("<tr><th align=\"left\">%1</th>").arg(html(figure.measure))
                    + cells(figure.values, "td").replace(QStringLiteral("<td>"), QStringLiteral("<td align=\"right\">"))
                    + QStringLiteral("</tr>");
        text += QStringLiteral("</table>");
    }
    text += QCoreApplication::translate("LessonPlan", "<p>%1</p><h2>Why</h2><p>%2</p><h2>Talk about it</h2><ul>").arg(html(plan.expected), html(plan.why));
    for (const std::string &question : plan.talk)
        text += QStringLiteral("<li>%1</li>").arg(html(question));
    text += QStringLiteral("</ul><p><small>%1</small></p>").arg(html(plan.sources));
    return text;
}

void PrintLessonPlan(const LessonPlan &plan, QWidget *parent, PrintPort &printers)
{
    QPrinter printer(QPrinter::HighResolution);
    // A false choice (the printer dialog cancelled) prints nothing.
    if (!printers.choosePrinter(printer, parent))
        return;
    printer.setDocName(QCoreApplication::translate("LessonPlan", "Flitta lesson plan - ") + QString::fromStdString(plan.title));
    printer.setFullPage(false);
    // Without a full page, coordinates start inside these margins.
    printer.setPageMargins(QMarginsF(PrintMarginMm, PrintMarginMm, PrintMarginMm, PrintMarginMm), QPageLayout::Millimeter);

    QTextDocument document;
    // The layout measures text in the printer's metrics, so line breaks on paper match what is
    // laid out.
    document.documentLayout()->setPaintDevice(&printer);
    // The page's margins are the printer's; QTextDocument::print would add 2 cm of its own.
    document.setDocumentMargin(0);
    QFont font = FormFont();
    // Setting a point size replaces the pixel size FormFont set, so the printed text is sized in
    // points.
    font.setPointSizeF(PrintPointSize);
    document.setDefaultFont(font);
    document.setDefaultStyleSheet(PrintStyle);
    // The default style sheet and font are set first, as they apply when the HTML is parsed.
    document.setHtml(LessonPlanHtml(plan));
    PrintPages(document, printer);
}

// A parented widget with the Window flag is its own top-level window, shown modeless.
LessonPlanWindow::LessonPlanWindow(const Desktop &desktop, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_desktop(desktop)
{
    setObjectName(QStringLiteral("LessonPlanForm"));
    setWindowTitle(QCoreApplication::translate("LessonPlan", Caption.data()));
    setFont(FormFont());
    auto *outer = new QVBoxLayout(this);
    m_view = new QTextBrowser(this);
    m_view->setObjectName(QStringLiteral("LessonPlanView"));
    m_view->setAccessibleName(QCoreApplication::translate("LessonPlan", "Lesson plan"));
    // Links are not followed, so a click never replaces the plan in the view.
    m_view->setOpenLinks(false);
    // Stretch 1 gives the text all the extra height; the buttons keep theirs.
    outer->addWidget(m_view, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_printButton = new QPushButton(QCoreApplication::translate("LessonPlan", "Print..."), this);
    m_printButton->setObjectName(QStringLiteral("PrintPlanButton"));
    m_printButton->setAccessibleDescription(QCoreApplication::translate("LessonPlan", "Print the lesson plan on one page"));
    m_closeButton = new QPushButton(QCoreApplication::translate("LessonPlan", "Close"), this);
    m_closeButton->setObjectName(QStringLiteral("CloseButton"));
    buttons->addWidget(m_printButton);
    buttons->addWidget(m_closeButton);
    outer->addLayout(buttons);
    connect(m_printButton, &QPushButton::clicked, this, &LessonPlanWindow::print);
    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);
    resize(640, 720);
}

void LessonPlanWindow::showPlan(const LessonPlan &plan)
{
    // The copy is what Print prints, so it matches what is shown whatever the caller does with its
    // plan later.
    m_plan = plan;
    setWindowTitle(QCoreApplication::translate("LessonPlan", Caption.data()) + QStringLiteral(": ") + QString::fromStdString(plan.title));
    m_view->setHtml(LessonPlanHtml(plan));
    ShowOrRaiseWindow(this);
    // Focus goes to Print after every showing, including when an open window was only raised.
    m_printButton->setFocus();
}

void LessonPlanWindow::print()
{
    Guarded(m_desktop.messages, [&] { PrintLessonPlan(m_plan, this, m_desktop.printer); });
}

void LessonPlanWindow::showEvent(QShowEvent *event)
{
    // Runs on every show, spontaneous ones too; m_placed lets only the first one centre the
    // window.
    PlaceOnFirstShow(this, m_placed);
    QWidget::showEvent(event);
}

void LessonPlanWindow::keyPressEvent(QKeyEvent *event)
{
    // Escape closes the window; other keys go on to QWidget.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
