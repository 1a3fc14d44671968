// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/lessonplan.h"
#include "desktop/desktop.h"

#include <QWidget>

class QTextBrowser;
class QPushButton;

// The plan as rich text, laid out for one printed page: headings, the two conditions with
// their codes, the steps, the table for the pupils and the prediction's figures.
QString LessonPlanHtml(const LessonPlan &plan);

// Prints the plan on the printer the user chooses, as one page; nothing when the user
// cancels. Throws std::runtime_error when the job fails.
void PrintLessonPlan(const LessonPlan &plan, QWidget *parent, PrintPort &printers);

// The Experiment window's Lesson Plan...: the chosen experiment's plan to read, and to print.
class LessonPlanWindow : public QWidget
{
    Q_OBJECT

public:
    explicit LessonPlanWindow(const Desktop &desktop, QWidget *parent = nullptr);

    void showPlan(const LessonPlan &plan);
    const LessonPlan &plan() const { return m_plan; }

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void print();

    Desktop m_desktop;
    LessonPlan m_plan;
    QTextBrowser *m_view = nullptr;
    QPushButton *m_printButton = nullptr;
    QPushButton *m_closeButton = nullptr;
    bool m_placed = false;
};
