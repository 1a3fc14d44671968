// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/colours.h"

#include <QImage>
#include <QRect>
#include <QRgb>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct Picture;


constexpr QRgb ColourToRgb(uint32_t colour)
{
    return qRgb(static_cast<int>(colour & 0xFFu), static_cast<int>((colour >> 8) & 0xFFu),
                static_cast<int>((colour >> 16) & 0xFFu));
}

// The field picture shown by the main window's Image1: 500 by 500 pixels, RGB32, lime
// until a picture is loaded. The bee and the flowers are painted straight into it; whoever
// shows it keeps a FieldWatch on it.
class FieldWatch;

class FieldPicture
{
public:
    FieldPicture();
    FieldPicture(const FieldPicture &) = delete;
    FieldPicture &operator=(const FieldPicture &) = delete;

    const QImage &image() const { return m_picture; }

    // Replaces the field with the bitmap file of that bare name, laid on a lime field of
    // the fixed size from the top-left corner. On failure it raises the loader's error and
    // the field stays as it was.
    void LoadFieldPicture(const std::string &bareName);
    void FillField(uint32_t colour);
    // A position outside the field picture is ignored.
    void SetPixel(int32_t x, int32_t y, uint32_t colour);
    // Copies the picture opaque at its own size, top-left corner at (x, y), cut off at the
    // field's edges. A null or empty picture draws nothing.
    void DrawPicture(int32_t x, int32_t y, const Picture *picture);

private:
    friend class FieldWatch;
    friend class FieldChangeBatch;
    void announce(const QRect &changed);

    QImage m_picture;
    std::vector<FieldWatch *> m_watches;
    int m_batchDepth = 0;
    QRect m_batchedChange;
};

// Whoever shows the field watches it: while a watch lives, its function is told the
// rectangle of every change to the field picture, so a view repaints just that. Watches
// are told in the order they began; a watch ends with its owner, which the field must
// outlive.
class FieldWatch
{
public:
    FieldWatch(FieldPicture &picture, std::function<void(const QRect &changed)> onChange);
    ~FieldWatch();
    FieldWatch(const FieldWatch &) = delete;
    FieldWatch &operator=(const FieldWatch &) = delete;

    void tell(const QRect &changed) const;

private:
    FieldPicture &m_picture;
    std::function<void(const QRect &changed)> m_onChange;
};

// While one lives, changes to the field are gathered into one rectangle, announced when
// the outermost batch ends (a sprite of 104 pixels gives one repaint, not 104).
class FieldChangeBatch
{
public:
    explicit FieldChangeBatch(FieldPicture &picture);
    ~FieldChangeBatch();
    FieldChangeBatch(const FieldChangeBatch &) = delete;
    FieldChangeBatch &operator=(const FieldChangeBatch &) = delete;

private:
    FieldPicture &m_picture;
};
