// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the game's pictures: the six species pictures, the empty field, the title picture,
// the Help window's legend and the program icon. Every pixel comes from the drawing below.
//
// Usage: makepictures <game folder> <legend folder> <icon folder>

#include <QColor>
#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>

#include <array>
#include <cmath>
#include <functional>
#include <numbers>

namespace {

// The field colour, lime; every species picture shows it wherever it has no flower.
const QColor FieldColour(0x00, 0xFF, 0x00);
constexpr int FlowerSize = 30;
// The Help window's Daisy picture is two rows shorter than the others.
constexpr int LegendDaisyHeight = 28;
constexpr int FieldSize = 500;
constexpr int IconSizes[] = {16, 32, 48, 64, 128, 256};
constexpr int WindowIconSize = 256;
constexpr double Pi = std::numbers::pi;

// Flowers are drawn in a 30 by 30 box with their middle at Centre; larger pictures scale it.
constexpr double Unit = FlowerSize;
const QPointF Centre(15.0, 15.0);

QPointF polar(QPointF origin, double radius, double degrees)
{
    const double radians = degrees * Pi / 180.0;
    return origin + QPointF(radius * std::sin(radians), -radius * std::cos(radians));
}

// An oval petal whose base sits at the origin and which points along the given bearing
// (0 = up, clockwise), reaching out to `length`.
void petal(QPainter &p, QPointF origin, double degrees, double length, double width, double base = 0.0)
{
    p.save();
    p.translate(origin);
    p.rotate(degrees);
    p.drawEllipse(QRectF(-width / 2.0, -length, width, length - base));
    p.restore();
}

// A pointed leaf along the bearing, from its stalk at the origin.
void leaf(QPainter &p, QPointF origin, double degrees, double length, double width)
{
    p.save();
    p.translate(origin);
    p.rotate(degrees);
    QPainterPath path;
    path.moveTo(0, 0);
    path.cubicTo(width, -length * 0.3, width * 0.7, -length * 0.8, 0, -length);
    path.cubicTo(-width * 0.7, -length * 0.8, -width, -length * 0.3, 0, 0);
    p.drawPath(path);
    p.setPen(QPen(QColor(0x1B, 0x50, 0x20), 0.6));
    p.drawLine(QPointF(0, -1), QPointF(0, -length * 0.85));
    p.restore();
}

// 1 Azalea: five broad magenta petals with a freckled upper petal and long stamens.
void drawAzalea(QPainter &p)
{
    const QColor petalColour(0xE0, 0x1E, 0x84);
    const QColor throatColour(0xFF, 0x9C, 0xCB);
    const QColor edgeColour(0x8A, 0x0A, 0x4C);
    QRadialGradient fill(Centre, 14.0);
    fill.setColorAt(0.0, throatColour);
    fill.setColorAt(0.45, petalColour);
    fill.setColorAt(1.0, petalColour);
    p.setBrush(fill);
    p.setPen(QPen(edgeColour, 0.8));
    for (int i = 0; i < 5; ++i)
        petal(p, Centre, i * 72.0, 14.5, 11.5);
    p.setPen(Qt::NoPen);
    p.setBrush(throatColour);
    p.drawEllipse(Centre, 3.0, 3.0);
    // Freckles on the upper petal, as azaleas have.
    p.setBrush(edgeColour);
    for (const QPointF &dot : {QPointF(12.6, 8.0), QPointF(15.0, 6.8), QPointF(17.4, 8.0)})
        p.drawEllipse(dot, 0.85, 0.85);
    // Stamens arch out over the lower petals.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0xFF, 0xF0, 0xF6), 0.9, Qt::SolidLine, Qt::RoundCap));
    const std::array<QPointF, 4> tips = {QPointF(8.5, 24.5), QPointF(12.5, 26.5), QPointF(17.5, 26.5), QPointF(21.5, 24.5)};
    for (const QPointF &tip : tips) {
        QPainterPath stamen(Centre);
        stamen.quadTo(QPointF((Centre.x() + tip.x()) / 2.0, Centre.y() + 4.0), tip);
        p.drawPath(stamen);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x7A, 0x3A, 0x10));
    for (const QPointF &tip : tips)
        p.drawEllipse(tip, 1.2, 1.2);
}

// 2 Poppy: four broad, crinkled scarlet-orange petals round a black eye with a seed head.
void drawPoppy(QPainter &p)
{
    const QColor petalColour(0xFF, 0x45, 0x10);
    const QColor shadeColour(0xC8, 0x20, 0x08);
    QRadialGradient fill(Centre, 15.0);
    fill.setColorAt(0.0, shadeColour);
    fill.setColorAt(0.5, petalColour);
    fill.setColorAt(1.0, QColor(0xFF, 0x6A, 0x2A));
    p.setPen(QPen(QColor(0x9A, 0x18, 0x06), 0.7));
    p.setBrush(fill);
    // The two back petals first, then the two front ones overlapping them.
    for (double bearing : {0.0, 180.0, 90.0, 270.0}) {
        const QPointF middle = polar(Centre, 6.0, bearing);
        p.drawEllipse(middle, 8.6, 8.6);
    }
    // Crinkle lines run out from the eye.
    p.setPen(QPen(shadeColour, 0.6));
    for (int i = 0; i < 8; ++i)
        p.drawLine(polar(Centre, 5.5, i * 45.0 + 22.5), polar(Centre, 11.0, i * 45.0 + 22.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x10, 0x08, 0x08));
    p.drawEllipse(Centre, 5.2, 5.2);
    p.setBrush(QColor(0x6B, 0x7A, 0x3A));
    p.drawEllipse(Centre, 2.6, 2.6);
    p.setPen(QPen(QColor(0x20, 0x20, 0x10), 0.5));
    for (int i = 0; i < 6; ++i)
        p.drawLine(Centre, polar(Centre, 2.6, i * 60.0));
}

// 3 Daisy: many narrow white rays round a golden disc. `centre` lets the legend's shorter
// picture keep the whole flower.
void drawDaisy(QPainter &p, QPointF centre, double radius)
{
    constexpr int Rays = 16;
    p.setPen(QPen(QColor(0xA8, 0xA8, 0xB0), 0.6));
    p.setBrush(Qt::white);
    for (int i = 0; i < Rays; ++i)
        petal(p, centre, i * 360.0 / Rays + (i % 2) * 4.0, radius, 3.8, 1.0);
    QRadialGradient disc(centre - QPointF(1.0, 1.0), 5.0);
    disc.setColorAt(0.0, QColor(0xFF, 0xE0, 0x40));
    disc.setColorAt(1.0, QColor(0xE8, 0x9A, 0x00));
    p.setBrush(disc);
    p.setPen(QPen(QColor(0xB0, 0x6A, 0x00), 0.6));
    p.drawEllipse(centre, 4.6, 4.6);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xC0, 0x70, 0x00));
    for (int i = 0; i < 6; ++i)
        p.drawEllipse(polar(centre, 2.4, i * 60.0 + 30.0), 0.55, 0.55);
}

void drawDaisy(QPainter &p)
{
    drawDaisy(p, Centre, 14.2);
}

// 4 Orchid: mirror-symmetric: three pale sepals, two broad violet petals, a deep purple lip
// with a yellow throat.
void drawOrchid(QPainter &p)
{
    const QPointF column(15.0, 13.5);
    p.setPen(QPen(QColor(0x8E, 0x5C, 0xB0), 0.6));
    p.setBrush(QColor(0xD9, 0xB8, 0xF0));
    for (double bearing : {0.0, 130.0, 230.0})
        petal(p, column, bearing, 13.0, 6.0);
    QLinearGradient petalFill(QPointF(2.0, 0.0), QPointF(28.0, 0.0));
    petalFill.setColorAt(0.0, QColor(0xA0, 0x40, 0xC8));
    petalFill.setColorAt(0.5, QColor(0xC8, 0x7A, 0xE8));
    petalFill.setColorAt(1.0, QColor(0xA0, 0x40, 0xC8));
    p.setBrush(petalFill);
    p.setPen(QPen(QColor(0x6A, 0x20, 0x90), 0.7));
    for (double bearing : {65.0, 295.0})
        petal(p, column, bearing, 13.5, 9.5);
    // The lip: a frilled fan hanging below the column.
    QPainterPath lip;
    lip.moveTo(12.0, 15.0);
    lip.cubicTo(5.0, 20.0, 8.0, 29.0, 15.0, 28.0);
    lip.cubicTo(22.0, 29.0, 25.0, 20.0, 18.0, 15.0);
    lip.closeSubpath();
    p.setBrush(QColor(0x62, 0x0E, 0x8A));
    p.setPen(QPen(QColor(0x3A, 0x04, 0x52), 0.7));
    p.drawPath(lip);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xD0, 0x20));
    p.drawEllipse(QPointF(15.0, 18.5), 2.6, 2.2);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(15.0, 14.0), 1.8, 2.4);
}

// 5 Rose: a crimson bloom of cupped petals wound in a spiral, with two dark green leaves.
void drawRose(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2E, 0x7D, 0x32));
    leaf(p, QPointF(13.0, 17.0), 225.0, 14.0, 5.0);
    p.setBrush(QColor(0x2E, 0x7D, 0x32));
    leaf(p, QPointF(17.0, 13.0), 45.0, 14.0, 5.0);
    const QPointF bloom(15.0, 15.0);
    const QColor outer(0xB0, 0x0C, 0x2C);
    const QColor inner(0xE0, 0x30, 0x50);
    const QColor crease(0x5E, 0x00, 0x14);
    p.setPen(QPen(crease, 0.7));
    p.setBrush(outer);
    for (int i = 0; i < 5; ++i)
        p.drawEllipse(polar(bloom, 5.0, i * 72.0 + 18.0), 6.4, 6.4);
    p.setBrush(inner);
    for (int i = 0; i < 3; ++i)
        p.drawEllipse(polar(bloom, 2.6, i * 120.0 + 60.0), 4.2, 4.2);
    // The bud at the heart, wound as a spiral.
    QPainterPath spiral;
    constexpr int Steps = 48;
    for (int i = 0; i <= Steps; ++i) {
        const double turn = static_cast<double>(i) / Steps;
        const QPointF point = polar(bloom, 0.4 + 4.4 * turn, turn * 2.2 * 360.0);
        if (i == 0)
            spiral.moveTo(point);
        else
            spiral.lineTo(point);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(crease, 1.0, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(spiral);
}

// 6 Camelia: two rings of round pale pink petals, neatly overlapping, round a yellow boss.
void drawCamelia(QPainter &p)
{
    const QColor edge(0x9A, 0x2A, 0x50);
    p.setPen(QPen(edge, 0.8));
    QRadialGradient outerFill(Centre, 15.0);
    outerFill.setColorAt(0.3, QColor(0xF0, 0x80, 0xA0));
    outerFill.setColorAt(1.0, QColor(0xFF, 0xD8, 0xE4));
    p.setBrush(outerFill);
    constexpr int Petals = 7;
    for (int i = 0; i < Petals; ++i)
        p.drawEllipse(polar(Centre, 8.6, i * 360.0 / Petals), 5.8, 5.8);
    QRadialGradient innerFill(Centre, 9.0);
    innerFill.setColorAt(0.3, QColor(0xF4, 0x90, 0xAE));
    innerFill.setColorAt(1.0, QColor(0xFF, 0xE6, 0xEE));
    p.setBrush(innerFill);
    for (int i = 0; i < Petals; ++i)
        p.drawEllipse(polar(Centre, 4.8, i * 360.0 / Petals + 180.0 / Petals), 4.0, 4.0);
    // A dark ring of stamens round the boss: the mark that tells a camelia from the pale
    // daisy where colour does not (in greyscale, or to a red-green colour-blind eye).
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x7A, 0x10, 0x30));
    p.drawEllipse(Centre, 5.4, 5.4);
    p.setBrush(QColor(0xFF, 0xC8, 0x10));
    p.drawEllipse(Centre, 2.8, 2.8);
    p.setBrush(QColor(0xD0, 0x80, 0x00));
    for (int i = 0; i < 7; ++i)
        p.drawEllipse(polar(Centre, 1.4, i * 360.0 / 7), 0.5, 0.5);
}

using FlowerArt = std::function<void(QPainter &)>;

// In species order: 1 Azalea, 2 Poppy, 3 Daisy, 4 Orchid, 5 Rose, 6 Camelia.
const std::array<FlowerArt, 6> Species = {
    [](QPainter &p) { drawAzalea(p); }, [](QPainter &p) { drawPoppy(p); },
    [](QPainter &p) { drawDaisy(p); },  [](QPainter &p) { drawOrchid(p); },
    [](QPainter &p) { drawRose(p); },   [](QPainter &p) { drawCamelia(p); },
};

QImage limeImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(FieldColour);
    return image;
}

QImage flowerPicture(const FlowerArt &art)
{
    QImage image = limeImage(FlowerSize, FlowerSize);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    art(p);
    return image;
}

QImage legendDaisy()
{
    QImage image = limeImage(FlowerSize, LegendDaisyHeight);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawDaisy(p, QPointF(15.0, LegendDaisyHeight / 2.0), 13.6);
    return image;
}

// A friendly cartoon bee, facing right, its body `size` long, centred on `centre`.
void drawBee(QPainter &p, QPointF centre, double size, double tilt)
{
    const QColor ink(0x2A, 0x1C, 0x08);
    const double line = std::max(1.0, size / 45.0);
    p.save();
    p.translate(centre);
    p.rotate(tilt);
    p.scale(size / 100.0, size / 100.0);
    // Wings behind the body, pale and see-through.
    p.setPen(QPen(QColor(0x60, 0x90, 0xC0), line * 100.0 / size));
    p.setBrush(QColor(0xE8, 0xF6, 0xFF, 0xD0));
    p.save();
    p.translate(-8.0, -26.0);
    p.rotate(-25.0);
    p.drawEllipse(QRectF(-20.0, -34.0, 30.0, 44.0));
    p.restore();
    p.save();
    p.translate(8.0, -28.0);
    p.rotate(15.0);
    p.drawEllipse(QRectF(-12.0, -32.0, 26.0, 38.0));
    p.restore();
    // Stinger.
    p.setPen(QPen(ink, line * 100.0 / size, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(ink);
    QPainterPath sting;
    sting.moveTo(-42.0, -5.0);
    sting.lineTo(-58.0, 2.0);
    sting.lineTo(-41.0, 7.0);
    sting.closeSubpath();
    p.drawPath(sting);
    // Body with stripes, clipped to its outline.
    const QRectF body(-48.0, -28.0, 86.0, 58.0);
    QPainterPath outline;
    outline.addEllipse(body);
    QLinearGradient gold(QPointF(0.0, -28.0), QPointF(0.0, 30.0));
    gold.setColorAt(0.0, QColor(0xFF, 0xE8, 0x5A));
    gold.setColorAt(1.0, QColor(0xF2, 0xA8, 0x00));
    p.setBrush(gold);
    p.drawPath(outline);
    p.save();
    p.setClipPath(outline);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    for (double x : {-36.0, -14.0, 8.0})
        p.drawRect(QRectF(x, -30.0, 11.0, 62.0));
    p.restore();
    p.setBrush(Qt::NoBrush);
    p.drawPath(outline);
    // Head.
    const QPointF head(42.0, -6.0);
    p.setBrush(QColor(0xFF, 0xD6, 0x30));
    p.drawEllipse(head, 22.0, 22.0);
    // Antennae.
    p.setBrush(Qt::NoBrush);
    QPainterPath antennae;
    antennae.moveTo(36.0, -26.0);
    antennae.quadTo(30.0, -44.0, 22.0, -50.0);
    antennae.moveTo(48.0, -26.0);
    antennae.quadTo(56.0, -44.0, 64.0, -48.0);
    p.drawPath(antennae);
    p.setBrush(ink);
    p.drawEllipse(QPointF(22.0, -50.0), 4.0, 4.0);
    p.drawEllipse(QPointF(64.0, -48.0), 4.0, 4.0);
    // Eyes with a glint, rosy cheek and a smile.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(40.0, -12.0), 6.5, 7.5);
    p.drawEllipse(QPointF(54.0, -12.0), 6.0, 7.0);
    p.setBrush(ink);
    p.drawEllipse(QPointF(42.0, -11.0), 3.8, 4.6);
    p.drawEllipse(QPointF(55.5, -11.0), 3.6, 4.4);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(43.2, -12.8), 1.3, 1.3);
    p.drawEllipse(QPointF(56.6, -12.8), 1.2, 1.2);
    p.setBrush(QColor(0xFF, 0x80, 0x70, 0xA0));
    p.drawEllipse(QPointF(58.0, 2.0), 5.0, 3.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ink, line * 100.0 / size, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(QRectF(40.0, -6.0, 16.0, 12.0), 200 * 16, 140 * 16);
    p.restore();
}

// A flower on a stem with a leaf, its bloom `bloom` pixels across, at ground level `groundY`.
void drawStemFlower(QPainter &p, const FlowerArt &art, QPointF bloomCentre, double bloom, double groundY)
{
    const QColor stemColour(0x2A, 0x7A, 0x22);
    p.setPen(QPen(stemColour, bloom / 14.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(bloomCentre, QPointF(bloomCentre.x(), groundY));
    p.setPen(Qt::NoPen);
    p.setBrush(stemColour);
    leaf(p, QPointF(bloomCentre.x(), (bloomCentre.y() + groundY) / 2.0 + bloom * 0.2), 50.0, bloom * 0.5, bloom * 0.16);
    p.save();
    p.translate(bloomCentre - QPointF(bloom / 2.0, bloom / 2.0));
    p.scale(bloom / Unit, bloom / Unit);
    art(p);
    p.restore();
}

QImage titlePicture()
{
    QImage image = limeImage(FieldSize, FieldSize);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Sky above a rolling meadow.
    QLinearGradient sky(QPointF(0, 0), QPointF(0, 320));
    sky.setColorAt(0.0, QColor(0x6E, 0xC3, 0xFF));
    sky.setColorAt(1.0, QColor(0xE4, 0xF6, 0xFF));
    p.fillRect(image.rect(), sky);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xF4, 0xB0));
    p.drawEllipse(QPointF(440.0, 60.0), 34.0, 34.0);
    QPainterPath farHill;
    farHill.moveTo(0, 330);
    farHill.cubicTo(120, 280, 260, 300, 500, 290);
    farHill.lineTo(500, 500);
    farHill.lineTo(0, 500);
    farHill.closeSubpath();
    p.setBrush(QColor(0x8C, 0xD8, 0x5A));
    p.drawPath(farHill);
    QPainterPath nearHill;
    nearHill.moveTo(0, 380);
    nearHill.cubicTo(150, 350, 330, 400, 500, 360);
    nearHill.lineTo(500, 500);
    nearHill.lineTo(0, 500);
    nearHill.closeSubpath();
    QLinearGradient grass(QPointF(0, 360), QPointF(0, 500));
    grass.setColorAt(0.0, QColor(0x5C, 0xC0, 0x3A));
    grass.setColorAt(1.0, QColor(0x2E, 0x8A, 0x22));
    p.setBrush(grass);
    p.drawPath(nearHill);

    // The title, in a bold face that Debian ships.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setBold(true);
    font.setPixelSize(112);
    QPainterPath title;
    const QString name = QStringLiteral("Flitta");
    const double titleWidth = QFontMetricsF(font).horizontalAdvance(name);
    title.addText(QPointF((FieldSize - titleWidth) / 2.0, 132.0), font, name);
    p.save();
    p.translate(5.0, 6.0);
    p.setBrush(QColor(0x00, 0x30, 0x60, 0x60));
    p.drawPath(title);
    p.restore();
    QLinearGradient honey(QPointF(0, 40), QPointF(0, 135));
    honey.setColorAt(0.0, QColor(0xFF, 0xE8, 0x40));
    honey.setColorAt(1.0, QColor(0xF5, 0x9A, 0x00));
    p.setPen(QPen(QColor(0x4A, 0x2A, 0x00), 5.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(honey);
    p.drawPath(title);

    // The bee's looping flight path, dotted, leading to the bee.
    QPainterPath trail;
    trail.moveTo(40, 300);
    trail.cubicTo(90, 190, 170, 330, 150, 250);
    trail.cubicTo(135, 190, 190, 200, 215, 245);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x40, 0x40, 0x40, 0xB0), 3.0, Qt::DotLine, Qt::RoundCap));
    p.drawPath(trail);

    // A meadow with every species, back row smaller.
    struct Bloom
    {
        int species;
        double x;
        double y;
        double size;
    };
    const Bloom meadow[] = {
        {2, 60, 372, 44},  {5, 150, 384, 46}, {1, 350, 372, 46}, {6, 440, 366, 44},
        {3, 40, 440, 64},  {4, 130, 452, 62}, {6, 230, 430, 66}, {2, 320, 456, 60},
        {5, 395, 430, 62}, {3, 470, 452, 58},
    };
    for (const Bloom &b : meadow)
        drawStemFlower(p, Species[static_cast<size_t>(b.species - 1)], QPointF(b.x, b.y), b.size, 500.0);

    drawBee(p, QPointF(275.0, 262.0), 150.0, -8.0);
    return image;
}

// The program icon: a bee resting on a magenta flower, on a clear background.
QImage icon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double scale = size / Unit;
    p.save();
    p.scale(scale, scale);
    const QPointF middle(13.5, 16.0);
    p.setPen(QPen(QColor(0x8A, 0x0A, 0x4C), 0.9));
    p.setBrush(QColor(0xE8, 0x3A, 0x94));
    for (int i = 0; i < 5; ++i)
        petal(p, middle, i * 72.0, 13.5, 12.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xD0, 0x20));
    p.drawEllipse(middle, 4.0, 4.0);
    p.restore();
    drawBee(p, QPointF(size * 0.56, size * 0.46), size * 0.58, -20.0);
    return image;
}

bool save(const QImage &image, const QString &path, const char *format)
{
    if (image.save(path, format))
        return true;
    QTextStream(stderr) << "makepictures: cannot write " << path << "\n";
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    // A build step has no screen: draw with the off-screen platform.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc != 4) {
        QTextStream(stderr) << "usage: makepictures <game folder> <legend folder> <icon folder>\n";
        return 2;
    }
    const QDir game(QString::fromLocal8Bit(argv[1]));
    const QDir legend(QString::fromLocal8Bit(argv[2]));
    const QDir icons(QString::fromLocal8Bit(argv[3]));
    for (const QDir &dir : {game, legend, icons})
        dir.mkpath(QStringLiteral("."));

    bool ok = true;
    for (size_t i = 0; i < Species.size(); ++i) {
        const QImage picture = flowerPicture(Species[i]);
        const QString number = QString::number(i + 1);
        ok &= save(picture, game.filePath(QStringLiteral("f%1.bmp").arg(number)), "BMP");
        const QImage legendPicture = i + 1 == 3 ? legendDaisy() : picture;
        ok &= save(legendPicture, legend.filePath(QStringLiteral("legend%1.png").arg(number)), "PNG");
    }
    ok &= save(limeImage(FieldSize, FieldSize), game.filePath(QStringLiteral("Backgrd.bmp")), "BMP");
    ok &= save(titlePicture(), game.filePath(QStringLiteral("Flitta.bmp")), "BMP");
    for (int size : IconSizes) {
        const QString folder = QStringLiteral("hicolor/%1x%1/apps").arg(size);
        icons.mkpath(folder);
        ok &= save(icon(size), icons.filePath(folder + QStringLiteral("/flitta.png")), "PNG");
    }
    ok &= save(icon(WindowIconSize), icons.filePath(QStringLiteral("flitta.png")), "PNG");
    return ok ? 0 : 1;
}
