// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/colourcheck/colourvision.h"

#include <algorithm>
#include <cmath>

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// Machado et al. 2009, Table 1, severity 1.0.
constexpr Matrix ProtanopiaMatrix{{{0.152286, 1.052583, -0.204868},
                                   {0.114503, 0.786281, 0.099216},
                                   {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix DeuteranopiaMatrix{{{0.367322, 0.860646, -0.227968},
                                     {0.280085, 0.672501, 0.047413},
                                     {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix TritanopiaMatrix{{{1.255528, -0.076749, -0.178779},
                                   {-0.078411, 0.930809, 0.147602},
                                   {0.004733, 0.691367, 0.303900}}};

// The sRGB decoding curve: channel 0 gives 0 and 255 gives 1. Channels up to 10 of 255 fall on the
// linear segment.
double toLinear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The clamp is needed because the matrices have negative entries. Pure blue under protanopia gives
// a linear red of -0.204868, which is encoded as 0.
int fromLinear(double linear)
{
    const double c = std::clamp(linear, 0.0, 1.0);
    const double encoded = c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
    return static_cast<int>(std::lround(encoded * 255.0));
}

std::array<double, 3> linear(QRgb colour)
{
    return {toLinear(qRed(colour)), toLinear(qGreen(colour)), toLinear(qBlue(colour))};
}

// Each output channel is the dot product of one matrix row with the linear red, green and blue.
std::array<double, 3> apply(const Matrix &m, const std::array<double, 3> &v)
{
    std::array<double, 3> out{};
    for (size_t row = 0; row < 3; ++row)
        out[row] = m[row][0] * v[0] + m[row][1] * v[1] + m[row][2] * v[2];
    return out;
}

// Above (6/29)³, about 0.008856, this takes the cube root. Below it, a straight line takes over
// that meets the cube root at that point, so very dark colours keep a finite slope.
double labF(double t)
{
    constexpr double Delta = 6.0 / 29.0;
    return t > Delta * Delta * Delta ? std::cbrt(t) : t / (3.0 * Delta * Delta) + 4.0 / 29.0;
}

} // namespace

// A value outside the five enumerators falls through the switch to "?".
std::string_view VisionName(Vision vision)
{
    switch (vision) {
    case Vision::Normal:
        return "normal";
    case Vision::Protanopia:
        return "protanopia";
    case Vision::Deuteranopia:
        return "deuteranopia";
    case Vision::Tritanopia:
        return "tritanopia";
    case Vision::Greyscale:
        return "greyscale";
    }
    return "?";
}

// Normal returns the input untouched, which skips the rounding of the round trip. Every other
// vision rebuilds the colour with qRgb, so alpha becomes opaque.
QRgb Simulate(QRgb colour, Vision vision)
{
    const std::array<double, 3> rgb = linear(colour);
    std::array<double, 3> seen = rgb;
    switch (vision) {
    case Vision::Normal:
        return colour;
    case Vision::Protanopia:
        seen = apply(ProtanopiaMatrix, rgb);
        break;
    case Vision::Deuteranopia:
        seen = apply(DeuteranopiaMatrix, rgb);
        break;
    case Vision::Tritanopia:
        seen = apply(TritanopiaMatrix, rgb);
        break;
    case Vision::Greyscale: {
        // This is the same luminance row as the Y in ToLab, so a greyscale pixel keeps its L* up
        // to rounding.
        const double y = 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
        seen = {y, y, y};
        break;
    }
    }
    return qRgb(fromLinear(seen[0]), fromLinear(seen[1]), fromLinear(seen[2]));
}

QImage Simulate(const QImage &picture, Vision vision)
{
    // The conversion comes first so each pixel reads and writes as a 32-bit QRgb, whatever the
    // source format.
    QImage out = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            out.setPixel(x, y, Simulate(out.pixel(x, y), vision));
    return out;
}

// Y needs no division because the white point's Y is 1. White (255, 255, 255) gives L* = 100 with
// a* and b* near 0.
Lab ToLab(QRgb colour)
{
    const std::array<double, 3> c = linear(colour);
    // sRGB to XYZ, D65, divided by the white point.
    const double x = (0.4124 * c[0] + 0.3576 * c[1] + 0.1805 * c[2]) / 0.95047;
    const double y = 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
    const double z = (0.0193 * c[0] + 0.1192 * c[1] + 0.9505 * c[2]) / 1.08883;
    return {116.0 * labF(y) - 16.0, 500.0 * (labF(x) - labF(y)), 200.0 * (labF(y) - labF(z))};
}

// The loop runs over the size of a and reads the same positions of b, so b must be at least as
// large. Each pixel pair adds its Delta E*ab, and the sum is divided by the pixel count of a.
double PictureDistance(const QImage &a, const QImage &b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const Lab p = ToLab(a.pixel(x, y));
            const Lab q = ToLab(b.pixel(x, y));
            sum += std::sqrt((p.L - q.L) * (p.L - q.L) + (p.a - q.a) * (p.a - q.a) + (p.b - q.b) * (p.b - q.b));
        }
    return sum / (a.width() * a.height());
}
