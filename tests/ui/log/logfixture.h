// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tests/shared/doubles.h"
#include "ui/logbox.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QStringList>
#include <QWidget>

#include <string>

// The log box and totals labels as the main window's form creates them.
struct LogWidgets
{
    LogWidgets()
    {
        ConfigureLogBox(box);
        controls.ratioCaption->setText(QStringLiteral("Ratio:"));
        for (QLabel *value : {controls.costValue, controls.rewardValue, controls.ratioValue})
            value->setText(QStringLiteral("0"));
    }

    QWidget window;
    QPlainTextEdit *box = new QPlainTextEdit(&window);
    LogControls controls{box, new QLabel(&window), new QLabel(&window), new QLabel(&window), new QLabel(&window)};
};

inline VisitRecord TestVisit(int32_t number, const std::string &name, int32_t reward, int32_t cost)
{
    VisitRecord record;
    record.number = number;
    record.name = name;
    record.reward = reward;
    record.cost = cost;
    record.ratio = static_cast<float>(static_cast<long double>(reward) / cost);
    record.runEnded = number == VisitsPerRun;
    return record;
}

// Chooses a PDF file instead of a printer, or cancels like a user closing the dialog.
class PdfPrintPort : public PrintPort
{
public:
    explicit PdfPrintPort(const QString &fileName) : m_fileName(fileName) {}

    bool choosePrinter(QPrinter &printer, QWidget *) override
    {
        ++m_dialogs;
        if (!m_confirm)
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_fileName);
        return true;
    }

    QString m_fileName;
    bool m_confirm = true;
    int m_dialogs = 0;
};
