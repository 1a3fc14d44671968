// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/experiment.h"

#include <QDialog>

#include <cstdint>
#include <functional>

class QLabel;
class QLineEdit;

// The small window in which a player types a field code. OK hands the code's meadow (its
// seed and, for a code of version 2, the experiment's rules) on and
// closes the window; a code that cannot be read keeps it open with the reason.
class FieldCodeWindow : public QDialog
{
    Q_OBJECT

public:
    explicit FieldCodeWindow(QWidget *parent = nullptr);

    // Called with the meadow of an accepted code, after the window has closed.
    void setAcceptedHandler(std::function<void(const FieldId &)> handler);
    // Shows the window with an empty entry, or raises it.
    void Open();

private:
    void okClick();

    QLineEdit *m_codeEdit = nullptr;
    QLabel *m_messageLabel = nullptr;

    std::function<void(const FieldId &)> m_accepted;
};
