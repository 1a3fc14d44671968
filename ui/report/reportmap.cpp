// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/report/reportmap.h"

#include "ui/report/reportstyle.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace {

// The side of the field in its own coordinates, the scale of the bee's and the flowers' positions;
// paintEvent maps this square onto the widget.
constexpr int FieldPixels = 500;
// Filled in place of the field picture while none has been set.
constexpr QColor LimeField(0, 255, 0);
constexpr qreal StudentLineWidth = 3;
constexpr qreal OtherLineWidth = 2.5;
constexpr qreal NumberRadius = 8;
constexpr int NumberFontPixels = 10;
constexpr qreal StartRadius = 6;

// Depends on ReportForager's declaration order, Student as 0 through Richest as 4, which matches
// the ReportForagerCount slots of m_shown.
int foragerIndex(ReportForager forager)
{
    return static_cast<int>(forager);
}

} // namespace

// Flower numbers are 1-based. Any number out of range discards the whole route rather than drawing
// part of it: with 10 flowers, the route {3, 11} gives no legs at all.
std::vector<QLineF> RouteLegs(const Meadow &meadow, const std::vector<int32_t> &flowers)
{
    std::vector<QLineF> result;
    // The first leg starts at the bee's start, and each later leg starts where the one before
    // ended.
    QPointF from(meadow.beeX, meadow.beeY);
    for (const int32_t flower : flowers) {
        if (flower < 1 || flower > static_cast<int32_t>(meadow.flowers.size()))
            return {};
        const ::flower &site = meadow.flowers[static_cast<size_t>(flower - 1)];
        const QPointF to(site.centreX(), site.centreY());
        result.emplace_back(from, to);
        from = to;
    }
    return result;
}

ReportMap::ReportMap(QWidget *parent)
    : QWidget(parent)
{
    // Every forager is drawn until setForagerShown turns one off.
    m_shown.fill(true);
    // The widget can shrink to half the field's natural size, 250 by 250.
    setMinimumSize(FieldPixels / 2, FieldPixels / 2);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Together with heightForWidth returning the width, this asks layouts to keep the widget
    // square.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void ReportMap::setField(const QImage &field)
{
    m_field = field;
    update();
}

void ReportMap::setRoutes(const ReportRoutes *routes)
{
    // Only the pointer is kept. The routes must stay alive, or be replaced with null, for as long
    // as this map can paint.
    m_routes = routes;
    update();
}

void ReportMap::setForagerShown(ReportForager forager, bool shown)
{
    m_shown[static_cast<size_t>(foragerIndex(forager))] = shown;
    update();
}

bool ReportMap::foragerShown(ReportForager forager) const
{
    return m_shown[static_cast<size_t>(foragerIndex(forager))];
}

std::vector<QLineF> ReportMap::legs(ReportForager forager) const
{
    if (m_routes == nullptr)
        return {};
    return RouteLegs(m_routes->meadow, ForagerFlowers(*m_routes, forager));
}

QSize ReportMap::sizeHint() const
{
    return {FieldPixels, FieldPixels};
}

void ReportMap::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), palette().window());

    // The field keeps its square shape, as large as the widget allows, centred.
    const qreal side = std::min(width(), height());
    // Example: an 800 by 600 widget gives side 600, scale 1.2 and origin (100, 0), so the field
    // point (250, 250) lands at (400, 300).
    const qreal scale = side / FieldPixels;
    const QPointF origin((width() - side) / 2, (height() - side) / 2);
    const auto toWidget = [&](QPointF field) { return origin + field * scale; };
    const QRectF fieldRect(origin, QSizeF(side, side));
    if (m_field.isNull())
        painter.fillRect(fieldRect, LimeField);
    else
        painter.drawImage(fieldRect, m_field);
    // Without routes, only the field is drawn.
    if (m_routes == nullptr)
        return;

    // The student's route last, so it lies on top of the others.
    constexpr std::array<ReportForager, ReportForagerCount> DrawingOrder{
        ReportForager::Richest, ReportForager::Greedy, ReportForager::Nearest, ReportForager::Best,
        ReportForager::Student};
    for (const ReportForager forager : DrawingOrder) {
        if (!foragerShown(forager))
            continue;
        const bool student = forager == ReportForager::Student;
        QPen pen = ForagerPen(forager, student ? StudentLineWidth : OtherLineWidth);
        painter.setPen(pen);
        // Legs are rebuilt from the current routes at every paint, so changed routes show on the
        // next update.
        for (const QLineF &leg : legs(forager))
            painter.drawLine(toWidget(leg.p1()), toWidget(leg.p2()));
    }

    // The start circle is drawn after all routes, so it stays visible above their lines.
    const QPointF start = toWidget(QPointF(m_routes->meadow.beeX, m_routes->meadow.beeY));
    painter.setPen(QPen(Qt::black, 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(start, StartRadius, StartRadius);

    // Only the student's legs are numbered; a hidden student route hides its numbers too.
    if (!foragerShown(ReportForager::Student))
        return;
    // Each of the student's legs carries its visit number at its middle.
    QFont font = painter.font();
    font.setPixelSize(NumberFontPixels);
    font.setBold(true);
    painter.setFont(font);
    // The count starts at 1 for the leg leaving the bee's start, so each number is the visit the
    // leg ends in.
    int number = 0;
    for (const QLineF &leg : legs(ReportForager::Student)) {
        ++number;
        const QPointF middle = toWidget(leg.center());
        // The disc has a fixed 16-pixel width centred on the leg's middle. Unlike the lines, it
        // does not scale with the widget.
        const QRectF disc(middle - QPointF(NumberRadius, NumberRadius), QSizeF(2 * NumberRadius, 2 * NumberRadius));
        painter.setPen(QPen(ForagerColour(ReportForager::Student), 1.5));
        painter.setBrush(Qt::white);
        painter.drawEllipse(disc);
        painter.setPen(Qt::black);
        painter.drawText(disc, Qt::AlignCenter, QString::number(number));
    }
}
