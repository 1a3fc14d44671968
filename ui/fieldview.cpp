// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/fieldview.h"

#include "ui/field.h"
#include "ui/gamestate.h"

#include <QCoreApplication>
#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace {

constexpr QLatin1String FieldName{"Meadow"};
constexpr QLatin1String NoFlowerName{QT_TRANSLATE_NOOP("Main", "Meadow, no flowers yet: press Reset to begin")};
constexpr QLatin1String FieldDescription{
    QT_TRANSLATE_NOOP("Main", "Arrow keys choose a flower, Home the flower nearest the bee, Enter or Space visits it")};
// The cursor frame lies this far outside the flower's 31 pixel box, in two contrasting
// rings, so it shows on the lime field and on every species' colours.
constexpr int CursorMargin = 2;
constexpr int CursorRingWidth = 2;

} // namespace

FieldView::FieldView(GameState &game, QWidget *parent)
    : QWidget(parent)
    , m_game(game)
    , m_watch(game.fieldPicture, [this](const QRect &changed) { update(changed); })
{
    setFixedSize(FieldSize, FieldSize);
    // Every pixel is painted from the picture; nothing of the background need show.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Tab reaches the field; a mouse press does not take the focus, so pointer play
    // leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(QCoreApplication::translate("Main", NoFlowerName.data()));
    setAccessibleDescription(QCoreApplication::translate("Main", FieldDescription.data()));
}

FieldView::~FieldView() = default;

void FieldView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    for (const QRect &rect : event->region())
        painter.drawImage(rect, m_game.fieldPicture.image(), rect);
    if (!hasFocus() || m_cursor == 0)
        return;
    const QRect outer = cursorRect();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::NoBrush);
    const QRect inner = outer.adjusted(CursorRingWidth, CursorRingWidth, -CursorRingWidth, -CursorRingWidth);
    for (const auto &[ring, colour] : {std::pair{outer, Qt::black}, std::pair{inner, Qt::white}}) {
        const QRect hole = ring.adjusted(CursorRingWidth, CursorRingWidth, -CursorRingWidth, -CursorRingWidth);
        painter.fillRect(QRect(ring.topLeft(), QSize(ring.width(), CursorRingWidth)), colour);
        painter.fillRect(QRect(QPoint(ring.left(), hole.bottom() + 1), QSize(ring.width(), CursorRingWidth)), colour);
        painter.fillRect(QRect(QPoint(ring.left(), hole.top()), QSize(CursorRingWidth, hole.height())), colour);
        painter.fillRect(QRect(QPoint(hole.right() + 1, hole.top()), QSize(CursorRingWidth, hole.height())), colour);
    }
}

void FieldView::mousePressEvent(QMouseEvent *event)
{
    emit pressed(event->position().toPoint());
}

void FieldView::keyPressEvent(QKeyEvent *event)
{
    const bool laidOut = m_game.meadow().flowerCount() > 0;
    const auto arrow = [&](CursorDirection direction) {
        // Before the first layout there is nothing to move to.
        if (!laidOut)
            return;
        if (m_cursor == 0)
            placeCursorNearBee();
        else if (const int32_t next = m_game.play.CursorMove(m_cursor, direction))
            moveCursor(next);
    };
    switch (event->key()) {
    case Qt::Key_Left:
        arrow(CursorDirection::Left);
        break;
    case Qt::Key_Right:
        arrow(CursorDirection::Right);
        break;
    case Qt::Key_Up:
        arrow(CursorDirection::Up);
        break;
    case Qt::Key_Down:
        arrow(CursorDirection::Down);
        break;
    case Qt::Key_Home:
        placeCursorNearBee();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Kept here, so Enter never reaches the window's default button instead.
        if (m_cursor != 0 && laidOut)
            emit pressed(QPoint(m_game.meadow()[m_cursor].centreX(), m_game.meadow()[m_cursor].centreY()));
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void FieldView::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    refreshCursorName();
    update(cursorRect());
}

void FieldView::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update(cursorRect());
}

void FieldView::setCursorFlower(int32_t flower)
{
    moveCursor(flower >= 1 && flower <= m_game.meadow().flowerCount() ? flower : 0);
}

void FieldView::placeCursorNearBee()
{
    moveCursor(m_game.play.FlowerNearestBee());
}

void FieldView::newLayout()
{
    placeCursorNearBee();
    announce(QCoreApplication::translate("Main", FieldDescription.data()));
}

void FieldView::moveCursor(int32_t flower)
{
    if (flower != m_cursor) {
        update(cursorRect());
        m_cursor = flower;
        update(cursorRect());
    }
    refreshCursorName();
}

QRect FieldView::cursorRect() const
{
    if (m_cursor == 0)
        return {};
    const flower &chosen = m_game.meadow()[m_cursor];
    const QRect box(chosen.x, chosen.y, FlowerBox + 1, FlowerBox + 1);
    return box.adjusted(-CursorMargin - CursorRingWidth, -CursorMargin - CursorRingWidth,
                        CursorMargin + CursorRingWidth, CursorMargin + CursorRingWidth);
}

void FieldView::refreshCursorName()
{
    QString name = QCoreApplication::translate("Main", NoFlowerName.data());
    if (m_cursor != 0 && m_game.meadow().flowerCount() > 0)
        name = QString::fromStdString(m_game.play.FlowerDescription(m_cursor));
    // Qt sends the name-changed event itself when the name changes.
    if (name != accessibleName())
        setAccessibleName(name);
}

void FieldView::visitBooked(const QString &announcement)
{
    refreshCursorName();
    announce(announcement);
}

void FieldView::announce(const QString &text)
{
    // Qt 6.4 has no announcement event; a changed description of the focused field is
    // what screen readers speak. The same text twice must be heard twice, so the event
    // goes out even when the text is unchanged.
    setAccessibleDescription(text);
    QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
}
