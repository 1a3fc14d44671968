// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/field.h"

#include "core/meadow.h"
#include "ui/picture.h"

#include <QPainter>

#include <algorithm>
#include <cstring>
#include <vector>
#include <utility>

namespace {

// Makes a new FieldSize by FieldSize RGB32 image filled with lime. It is the field's starting
// picture, and a loaded bitmap is laid on it so that any part the bitmap does not cover stays
// lime.
QImage limeField()
{
    QImage field(FieldSize, FieldSize, QImage::Format_RGB32);
    field.fill(ColourToRgb(clLime));
    return field;
}

} // namespace

FieldPicture::FieldPicture()
    : m_picture(limeField())
{
}

void FieldPicture::announce(const QRect &changed)
{
    if (changed.isEmpty())
        return;
    // Inside a FieldChangeBatch the rectangle is only added to the pending one. For example,
    // pixels at (3, 4) and (10, 2) unite to QRect(3, 2, 8, 3), and the outermost batch announces
    // that once when it ends.
    if (m_batchDepth > 0) {
        m_batchedChange |= changed;
        return;
    }
    // A watcher may end a watch while being told: tell the ones of this moment that are
    // still watching.
    const std::vector<FieldWatch *> told = m_watches;
    for (FieldWatch *watch : told) {
        if (std::find(m_watches.begin(), m_watches.end(), watch) != m_watches.end())
            watch->tell(changed);
    }
}

void FieldPicture::LoadFieldPicture(const std::string &bareName)
{
    // The bitmap is loaded before the field is touched, so if the loader raises its error,
    // m_picture and the watchers stay as they were.
    const PictureRef loaded = LoadBitmapPicture(bareName);
    QImage field = limeField();
    {
        QPainter painter(&field);
        // Source mode makes the bitmap's pixels replace the lime instead of being blended over it.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, loaded->image);
    }
    // The painter's block has already closed, so the image is no longer being painted when it is
    // moved into the field.
    m_picture = std::move(field);
    announce(m_picture.rect());
}

void FieldPicture::FillField(uint32_t colour)
{
    m_picture.fill(ColourToRgb(colour));
    announce(m_picture.rect());
}

void FieldPicture::SetPixel(int32_t x, int32_t y, uint32_t colour)
{
    if (x < 0 || y < 0 || x >= m_picture.width() || y >= m_picture.height())
        return;
    // Every path keeps m_picture in RGB32, so each scan line is an array of QRgb and x indexes it
    // directly.
    reinterpret_cast<QRgb *>(m_picture.scanLine(y))[x] = ColourToRgb(colour);
    announce(QRect(x, y, 1, 1));
}

void FieldPicture::DrawPicture(int32_t x, int32_t y, const Picture *picture)
{
    if (picture == nullptr || picture->image.isNull())
        return;
    // Converting to RGB32 lets each row be copied as raw QRgb values with memcpy.
    const QImage source = picture->image.format() == QImage::Format_RGB32
                              ? picture->image
                              : picture->image.convertToFormat(QImage::Format_RGB32);
    // Worked in 64 bits so that a far-off corner cannot overflow while clipping.
    const int64_t left = std::max<int64_t>(x, 0);
    const int64_t top = std::max<int64_t>(y, 0);
    const int64_t right = std::min<int64_t>(int64_t{x} + source.width(), m_picture.width());
    const int64_t bottom = std::min<int64_t>(int64_t{y} + source.height(), m_picture.height());
    if (left >= right || top >= bottom)
        return;
    // For example, x = -10 with a source 30 wide gives left 0 and right 20. That copies 20
    // columns, starting at source column left - x = 10.
    const auto columns = static_cast<std::size_t>(right - left);
    for (int64_t row = top; row < bottom; ++row) {
        const auto *from = reinterpret_cast<const QRgb *>(source.constScanLine(static_cast<int>(row - y)));
        auto *to = reinterpret_cast<QRgb *>(m_picture.scanLine(static_cast<int>(row)));
        std::memcpy(to + left, from + (left - x), columns * sizeof(QRgb));
    }
    announce(QRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                   static_cast<int>(bottom - top)));
}

FieldWatch::FieldWatch(FieldPicture &picture, std::function<void(const QRect &changed)> onChange)
    : m_picture(picture)
    , m_onChange(std::move(onChange))
{
    // Watches are told in the order they were added here.
    m_picture.m_watches.push_back(this);
}

FieldWatch::~FieldWatch()
{
    std::vector<FieldWatch *> &watches = m_picture.m_watches;
    // Removing the watch also lets announce skip it if it ends while watches are being told.
    watches.erase(std::remove(watches.begin(), watches.end(), this), watches.end());
}

void FieldWatch::tell(const QRect &changed) const
{
    if (m_onChange)
        m_onChange(changed);
}

FieldChangeBatch::FieldChangeBatch(FieldPicture &picture)
    : m_picture(picture)
{
    ++m_picture.m_batchDepth;
}

FieldChangeBatch::~FieldChangeBatch()
{
    // Only the outermost batch announces. The pending rectangle is reset before announce is
    // called, which then sees a depth of 0 and goes straight to the watchers. A batch with no
    // changes announces an empty rectangle, and announce ignores that.
    if (--m_picture.m_batchDepth == 0)
        m_picture.announce(std::exchange(m_picture.m_batchedChange, QRect()));
}
