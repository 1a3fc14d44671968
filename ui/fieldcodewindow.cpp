// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/fieldcodewindow.h"

#include "core/fieldcode.h"
#include "ui/formlook.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr QLatin1String Caption{"Flitta - Field Code"};
constexpr QLatin1String Prompt{"Type the field code of the meadow to play (for example 2000-001T):"};

} // namespace

FieldCodeWindow::FieldCodeWindow(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(Caption);
    setFont(FormFont());
    auto *layout = new QVBoxLayout(this);
    auto *prompt = new QLabel(Prompt, this);
    prompt->setWordWrap(true);
    layout->addWidget(prompt);
    CodeEdit = new QLineEdit(this);
    CodeEdit->setObjectName(QStringLiteral("CodeEdit"));
    CodeEdit->setAccessibleName(QStringLiteral("Field code"));
    CodeEdit->setMaxLength(40);
    prompt->setBuddy(CodeEdit);
    layout->addWidget(CodeEdit);
    MessageLabel = new QLabel(this);
    MessageLabel->setObjectName(QStringLiteral("MessageLabel"));
    MessageLabel->setWordWrap(true);
    MessageLabel->setStyleSheet(QStringLiteral("color: #a00000"));
    layout->addWidget(MessageLabel);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    OkButton = buttons->button(QDialogButtonBox::Ok);
    CancelButton = buttons->button(QDialogButtonBox::Cancel);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &FieldCodeWindow::okClick);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::hide);
    setMinimumWidth(340);
}

void FieldCodeWindow::setAcceptedHandler(std::function<void(const FieldId &)> handler)
{
    m_accepted = std::move(handler);
}

void FieldCodeWindow::Open()
{
    if (!isVisible()) {
        CodeEdit->clear();
        MessageLabel->clear();
    }
    ShowOrRaiseWindow(this);
    CodeEdit->setFocus();
}

void FieldCodeWindow::okClick()
{
    const FieldCodeReading reading = DecodeFieldCode(CodeEdit->text().toStdString());
    if (reading.error != CodeError::Ok) {
        MessageLabel->setText(QString::fromStdString(reading.message));
        CodeEdit->setFocus();
        CodeEdit->selectAll();
        return;
    }
    hide();
    if (m_accepted)
        m_accepted(reading.field());
}
