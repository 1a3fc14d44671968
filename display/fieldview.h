// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QWidget>

// Shows the field picture at its 500 by 500 size and repaints just the rectangles the
// field reports as changed. Only one view at a time listens to the field.
class FieldView : public QWidget
{
    Q_OBJECT

public:
    explicit FieldView(QWidget *parent = nullptr);
    ~FieldView() override;

signals:
    // A press of any mouse button, in field coordinates.
    void pressed(QPoint point);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
};
