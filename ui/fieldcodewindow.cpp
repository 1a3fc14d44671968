// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/fieldcodewindow.h"

#include "core/fieldcode.h"
#include "ui/formlook.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Marked with QT_TRANSLATE_NOOP so translation tools collect the text. It is translated where it
// is used, under the same "FieldCode" context.
constexpr QLatin1String Caption{QT_TRANSLATE_NOOP("FieldCode", "Flitta - Field Code")};
constexpr QLatin1String Prompt{QT_TRANSLATE_NOOP("FieldCode", "Type the field code of the meadow to play (for example 2000-001T):")};

} // namespace

FieldCodeWindow::FieldCodeWindow(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QCoreApplication::translate("FieldCode", Caption.data()));
    setFont(FormFont());
    auto *layout = new QVBoxLayout(this);
    auto *prompt = new QLabel(QCoreApplication::translate("FieldCode", Prompt.data()), this);
    prompt->setWordWrap(true);
    layout->addWidget(prompt);
    m_codeEdit = new QLineEdit(this);
    m_codeEdit->setObjectName(QStringLiteral("CodeEdit"));
    m_codeEdit->setAccessibleName(QCoreApplication::translate("FieldCode", "Field code"));
    // At most 40 characters can be typed, and QLineEdit truncates longer pasted text.
    m_codeEdit->setMaxLength(40);
    prompt->setBuddy(m_codeEdit);
    layout->addWidget(m_codeEdit);
    m_messageLabel = new QLabel(this);
    m_messageLabel->setObjectName(QStringLiteral("MessageLabel"));
    m_messageLabel->setWordWrap(true);
    m_messageLabel->setStyleSheet(QStringLiteral("color: #a00000"));
    layout->addWidget(m_messageLabel);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto *okButton = buttons->button(QDialogButtonBox::Ok);
    okButton->setObjectName(QStringLiteral("OkButton"));
    auto *cancelButton = buttons->button(QDialogButtonBox::Cancel);
    cancelButton->setObjectName(QStringLiteral("CancelButton"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &FieldCodeWindow::okClick);
    // Cancel only hides the dialog, so it survives and Open can show it again.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::hide);
    setMinimumWidth(340);
}

void FieldCodeWindow::setAcceptedHandler(std::function<void(const FieldId &)> handler)
{
    m_accepted = std::move(handler);
}

void FieldCodeWindow::Open()
{
    // The edit and the message are cleared only when the dialog was hidden. Raising an open dialog
    // keeps what has already been typed.
    if (!isVisible()) {
        m_codeEdit->clear();
        m_messageLabel->clear();
    }
    ShowOrRaiseWindow(this);
    m_codeEdit->setFocus();
}

void FieldCodeWindow::okClick()
{
    const FieldCodeReading reading = DecodeFieldCode(m_codeEdit->text().toStdString());
    // On a bad code the dialog stays open with the decoder's message, and the text is selected so
    // the next typing replaces it.
    if (reading.error != CodeError::Ok) {
        m_messageLabel->setText(QString::fromStdString(reading.message));
        m_codeEdit->setFocus();
        m_codeEdit->selectAll();
        return;
    }
    // The dialog is hidden before the handler runs, so the handler acts on a closed dialog. With
    // no handler set, OK only hides it.
    hide();
    if (m_accepted)
        m_accepted(reading.field());
}
