// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include <cstdint>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

// The small window in which a player types a field code. OK hands the code's seed on and
// closes the window; a code that cannot be read keeps it open with the reason.
class FieldCodeWindow : public QDialog
{
    Q_OBJECT

public:
    explicit FieldCodeWindow(QWidget *parent = nullptr);

    // Called with the seed of an accepted code, after the window has closed.
    void setAcceptedHandler(std::function<void(uint32_t)> handler);
    // Shows the window with an empty entry, or raises it.
    void Open();

    QLineEdit *CodeEdit = nullptr;
    QLabel *MessageLabel = nullptr;
    QPushButton *OkButton = nullptr;
    QPushButton *CancelButton = nullptr;

private:
    void okClick();

    std::function<void(uint32_t)> m_accepted;
};
