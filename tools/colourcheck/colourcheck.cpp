// SPDX-License-Identifier: GPL-3.0-or-later
// Compares the six species pictures as people with each kind of dichromacy, and anyone
// looking at a greyscale print, would see them, and fails when two fall together.
//
// Usage: colourcheck <game folder> [--montage <png>] [--min-distance <Delta E>]

#include "tools/colourcheck/colourvision.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QTextStream>

#include <array>
#include <cmath>

namespace {

constexpr int Species = 6;
// Index s names the picture read from f<s+1>.bmp, so Azalea is f1.bmp and Camel is f6.bmp.
const std::array<const char *, Species> SpeciesNames{"Azalea", "Poppy", "Daisy", "Orchid", "Rose", "Camel"};
// Each montage cell shows a picture enlarged four times, with eight white pixels between the cells
// and around the edge.
constexpr int MontageScale = 4;
constexpr int MontageGap = 8;
// The lime of the field, which every picture shows where it has no flower.
constexpr QRgb FieldColour = qRgb(0, 255, 0);

// Mean CIELAB colour of the flower's own pixels (all but the field colour).
Lab meanFlowerColour(const QImage &original, const QImage &seen)
{
    // The mask comes from the original picture because the simulated field is no longer pure lime.
    // Only the seen colours are averaged. A picture that is all field gives n = 0 and returns the
    // zero Lab, which is black.
    Lab sum;
    int n = 0;
    for (int y = 0; y < original.height(); ++y)
        for (int x = 0; x < original.width(); ++x) {
            if (original.pixel(x, y) == FieldColour)
                continue;
            const Lab c = ToLab(seen.pixel(x, y));
            sum.L += c.L;
            sum.a += c.a;
            sum.b += c.b;
            ++n;
        }
    return n ? Lab{sum.L / n, sum.a / n, sum.b / n} : Lab{};
}

// Euclidean distance in L*a*b*: the Delta E*ab that PictureDistance averages per pixel, here taken
// between two mean colours.
double difference(const Lab &p, const Lab &q)
{
    return std::sqrt((p.L - q.L) * (p.L - q.L) + (p.a - q.a) * (p.a - q.a) + (p.b - q.b) * (p.b - q.b));
}

} // namespace

int main(int argc, char **argv)
{
    // This is set before the application is built, so Qt needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = application.arguments();
    // Exit codes: 2 for bad usage or a file that cannot be read or written, 1 when some pair falls
    // together, 0 when all stay apart.
    if (args.size() < 2) {
        err << "usage: colourcheck <game folder> [--montage <png>] [--min-distance <Delta E>]\n";
        return 2;
    }
    const QDir game(args[1]);
    QString montagePath;
    // With the default of 0 no pair can fail, because distances are never negative. Only a given
    // bound can make the run fail.
    double minDistance = 0;
    for (qsizetype i = 2; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--montage"))
            montagePath = args[i + 1];
        else if (args[i] == QLatin1String("--min-distance"))
            minDistance = args[i + 1].toDouble();
    }

    std::array<QImage, Species> pictures;
    for (int s = 0; s < Species; ++s) {
        const QString path = game.filePath(QStringLiteral("f%1.bmp").arg(s + 1));
        // The conversion to 32-bit RGB lets pixel() give one QRgb per pixel whatever depth the BMP
        // has. A missing or unreadable file gives a null image.
        pictures[s] = QImage(path, "BMP").convertToFormat(QImage::Format_RGB32);
        if (pictures[s].isNull()) {
            err << "colourcheck: cannot read " << path << "\n";
            return 2;
        }
    }

    // The cell size comes from the first picture, and drawImage scales every picture into it. For
    // example, 32×32 pictures give a 128-pixel cell and a montage 6 × 136 + 8 = 824 wide and 5 ×
    // 136 + 8 = 688 high.
    const QSize cell = pictures[0].size() * MontageScale;
    QImage montage(Species * (cell.width() + MontageGap) + MontageGap,
                   static_cast<int>(AllVisions.size()) * (cell.height() + MontageGap) + MontageGap,
                   QImage::Format_RGB32);
    montage.fill(Qt::white);
    QPainter painter(&montage);

    // This stays true only while the nearest pair under every vision is at least minDistance
    // apart.
    bool apart = true;
    out.setRealNumberNotation(QTextStream::FixedNotation);
    out.setRealNumberPrecision(1);
    for (size_t v = 0; v < AllVisions.size(); ++v) {
        const Vision vision = AllVisions[v];
        std::array<QImage, Species> seen;
        for (int s = 0; s < Species; ++s) {
            seen[s] = Simulate(pictures[s], vision);
            painter.drawImage(QRect(QPoint(MontageGap + s * (cell.width() + MontageGap),
                                           MontageGap + static_cast<int>(v) * (cell.height() + MontageGap)),
                                    cell),
                              seen[s]);
        }
        out << VisionName(vision).data() << ": picture distance / mean flower colour distance (Delta E*ab)\n";
        // Six species give fifteen pairs, so this sentinel is always replaced.
        double nearest = 1e9;
        QString nearestPair;
        for (int a = 0; a < Species; ++a) {
            out << "  " << qSetFieldWidth(7) << Qt::left << SpeciesNames[a] << qSetFieldWidth(0);
            for (int b = 0; b < Species; ++b) {
                // Only pairs with b > a are printed. The fourteen blanks match the width of a
                // printed cell (6 + 2 + 5 + 1 characters), so the columns line up.
                if (b <= a) {
                    out << "              ";
                    continue;
                }
                const double picture = PictureDistance(seen[a], seen[b]);
                const double colour =
                    difference(meanFlowerColour(pictures[a], seen[a]), meanFlowerColour(pictures[b], seen[b]));
                out << qSetFieldWidth(6) << Qt::right << picture << qSetFieldWidth(0) << " /" << qSetFieldWidth(5)
                    << colour << qSetFieldWidth(0) << " ";
                // Only the picture distance picks the nearest pair. The flower colour distance is
                // printed but never tested.
                if (picture < nearest) {
                    nearest = picture;
                    nearestPair = QStringLiteral("%1 and %2").arg(SpeciesNames[a], SpeciesNames[b]);
                }
            }
            out << "\n";
        }
        out << "  nearest pictures: " << nearestPair << ", " << nearest << "\n";
        if (nearest < minDistance) {
            err << "colourcheck: under " << VisionName(vision).data() << " " << nearestPair
                << " fall together: picture distance " << nearest << " < " << minDistance << "\n";
            apart = false;
        }
    }
    // The painter is ended before saving so all drawing is in the image. The montage is written
    // even when a pair fell together.
    painter.end();
    if (!montagePath.isEmpty() && !montage.save(montagePath, "PNG")) {
        err << "colourcheck: cannot write " << montagePath << "\n";
        return 2;
    }
    return apart ? 0 : 1;
}
