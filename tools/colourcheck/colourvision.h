// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QRgb>

#include <array>
#include <string_view>

// Colour vision as some people see: the three dichromacies after Machado, Oliveira and
// Fernandes, "A Physiologically-based Model for Simulation of Color Vision Deficiency",
// IEEE TVCG 15(6), 2009 (their matrices for severity 1.0, applied in linear sRGB), and
// greyscale as the relative luminance of sRGB (ITU-R BT.709 weights).

enum class Vision { Normal, Protanopia, Deuteranopia, Tritanopia, Greyscale };

constexpr std::array<Vision, 5> AllVisions{Vision::Normal, Vision::Protanopia, Vision::Deuteranopia,
                                           Vision::Tritanopia, Vision::Greyscale};

std::string_view VisionName(Vision vision);

// The colour as the vision sees it, back in sRGB.
QRgb Simulate(QRgb colour, Vision vision);
QImage Simulate(const QImage &picture, Vision vision);

struct Lab
{
    double L = 0;
    double a = 0;
    double b = 0;
};

// CIE 1976 L*a*b* of an sRGB colour, D65 white.
Lab ToLab(QRgb colour);

// How far apart two pictures of one size look: the mean over their pixels of the CIE 1976
// colour difference (Delta E*ab) between corresponding pixels. Shape counts as much as
// colour: two flowers of one colour but different forms still differ.
double PictureDistance(const QImage &a, const QImage &b);
