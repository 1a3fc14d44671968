// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/field.h"
#include "ui/gamestate.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>

#include <cstdint>

// Shows the field picture at its 500 by 500 size and repaints just the rectangles the
// field reports as changed.
//
// It also carries the keyboard cursor: while the view has the focus, the arrow keys move
// it between flowers (core/cursor.h says which), Home puts it on the flower
// nearest the bee, and Enter or Space press the cursor flower's centre point as the mouse
// would. The cursor is drawn over the picture only while the view has the focus, never
// into the picture. Screen readers hear the cursor's flower as the view's accessible name.
class FieldView : public QWidget
{
    Q_OBJECT

public:
    explicit FieldView(GameState &game, QWidget *parent = nullptr);
    ~FieldView() override;

    // The cursor's flower, 1-based; 0 for none.
    int32_t cursorFlower() const { return m_cursor; }
    void setCursorFlower(int32_t flower);
    // The flower nearest the bee, or none before the first layout.
    void placeCursorNearBee();
    // A new meadow is on the field: the cursor goes to the flower nearest the bee, and the
    // accessible description back to how to play.
    void newLayout();
    // Tells a screen reader what just happened: the view's accessible description becomes
    // the text, and a description-changed event goes out.
    void announce(const QString &text);
    // A visit is booked: the cursor's name is read afresh and the visit announced.
    void visitBooked(const QString &announcement);
    // Reads the cursor's flower afresh into the accessible name ("Daisy, reward 8, cost
    // 96 from here"), as rewards and the bee's place change with every visit.
    void refreshCursorName();

signals:
    // A press of any mouse button, or Enter or Space on the cursor's flower's centre
    // point, in field coordinates.
    void pressed(QPoint point);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QRect cursorRect() const;
    void moveCursor(int32_t flower);

    GameState &m_game;
    int32_t m_cursor = 0;
    FieldWatch m_watch;
};
