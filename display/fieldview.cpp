// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/fieldview.h"

#include "display/field.h"
#include "model/meadow.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

FieldView::FieldView(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(FieldSize, FieldSize);
    // Every pixel is painted from the picture; nothing of the background need show.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Each rectangle the field reports is queued for repainting; Qt merges such requests until the
    // next paint.
    SetFieldChangedHandler([this](const QRect &changed) { update(changed); });
}

FieldView::~FieldView()
{
    // An empty function clears the handler, so the field stops calling into this destroyed view.
    SetFieldChangedHandler({});
}

void FieldView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // The widget is exactly the picture's size, so each exposed rectangle is copied from the same
    // rectangle of the picture.
    for (const QRect &rect : event->region())
        painter.drawImage(rect, FieldPicture(), rect);
}

void FieldView::mousePressEvent(QMouseEvent *event)
{
    emit pressed(event->position().toPoint());
}
