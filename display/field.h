// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QRect>
#include <QRgb>

#include <cstdint>
#include <functional>
#include <string>

struct Picture;

// Colour numbers are laid out 0x00BBGGRR: the low byte is red.
constexpr uint32_t clBlack = 0x000000;
constexpr uint32_t clMaroon = 0x000080;
constexpr uint32_t clYellow = 0x00FFFF;
constexpr uint32_t clWhite = 0xFFFFFF;
constexpr uint32_t clLime = 0x00FF00;

constexpr QRgb ColourToRgb(uint32_t colour)
{
    return qRgb(static_cast<int>(colour & 0xFFu), static_cast<int>((colour >> 8) & 0xFFu),
                static_cast<int>((colour >> 16) & 0xFFu));
}

// The field picture shown by the main window's Image1: 500 by 500 pixels, RGB32, lime
// until a picture is loaded. The bee and the flowers are painted straight into it.
const QImage &FieldPicture();

// Replaces the field with the bitmap file of that bare name, laid on a lime field of the
// fixed size from the top-left corner. On failure it raises the loader's error and the
// field stays as it was.
void LoadFieldPicture(const std::string &bareName);
void FillField(uint32_t colour);

// A position outside the field picture is ignored.
void SetPixel(int32_t x, int32_t y, uint32_t colour);
// Copies the picture opaque at its own size, top-left corner at (x, y), cut off at the
// field's edges. A null or empty picture draws nothing.
void DrawPicture(int32_t x, int32_t y, const Picture *picture);

// Whoever shows the field watches it: while a watch lives, its function is told the
// rectangle of every change to the field picture, so a view repaints just that. Watches
// are told in the order they began; a watch ends with its owner.
class FieldWatch
{
public:
    explicit FieldWatch(std::function<void(const QRect &changed)> onChange);
    ~FieldWatch();
    FieldWatch(const FieldWatch &) = delete;
    FieldWatch &operator=(const FieldWatch &) = delete;

    void tell(const QRect &changed) const;

private:
    std::function<void(const QRect &changed)> m_onChange;
};

// The field as at start-up: a fresh lime picture, no batch open. Watches are left to
// their owners.
void ResetField();

// While one lives, changes to the field are gathered into one rectangle, announced when
// the outermost batch ends (a sprite of 104 pixels gives one repaint, not 104).
class FieldChangeBatch
{
public:
    FieldChangeBatch();
    ~FieldChangeBatch();
    FieldChangeBatch(const FieldChangeBatch &) = delete;
    FieldChangeBatch &operator=(const FieldChangeBatch &) = delete;
};
