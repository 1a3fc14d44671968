// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/picture.h"

#include <QCoreApplication>
#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImageReader>
#include <QString>

#include <cstdint>
#include <stdexcept>

namespace {

// No picture of the game comes near these; anything larger is taken as damage.
constexpr int MaxDecodedMegabytes = 64;
constexpr int64_t Megabyte = 1024 * 1024;
constexpr qint64 MaxBitmapFileBytes = MaxDecodedMegabytes * Megabyte;
constexpr int64_t RgbBytesPerPixel = 4;
constexpr int64_t MaxPixels = MaxDecodedMegabytes * Megabyte / RgbBytesPerPixel;

// The file header, then either the old 12-byte core header (16-bit sizes) or an info
// header of 40 bytes or more (32-bit sizes, compression).
constexpr qsizetype FileHeaderBytes = 14;
constexpr qsizetype PixelOffsetAt = 10;
constexpr qsizetype CoreHeaderBytes = 12;
constexpr qsizetype CoreWidthAt = 18;
constexpr qsizetype CoreHeightAt = 20;
constexpr qsizetype CoreBitsAt = 24;
constexpr qsizetype InfoHeaderBytes = 40;
constexpr qsizetype InfoWidthAt = 18;
constexpr qsizetype InfoHeightAt = 22;
constexpr qsizetype InfoBitsAt = 28;
constexpr qsizetype InfoCompressionAt = 30;
constexpr qsizetype InfoImageBytesAt = 34;

constexpr uint32_t PlainPixels = 0;    // BI_RGB
constexpr uint32_t RunLength8 = 1;     // BI_RLE8
constexpr uint32_t RunLength4 = 2;     // BI_RLE4
constexpr uint32_t MaskedPixels = 3;   // BI_BITFIELDS
constexpr uint32_t MaskedAlpha = 6;    // BI_ALPHABITFIELDS

[[noreturn]] void throwNotValid()
{
    throw std::runtime_error(QCoreApplication::translate("Main", "Bitmap image is not valid").toStdString());
}

uint32_t readU32(const QByteArray &bytes, qsizetype at)
{
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

uint16_t readU16(const QByteArray &bytes, qsizetype at)
{
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | (static_cast<uint8_t>(bytes[at + 1]) << 8));
}

// Second byte of a run-length pair whose first byte is zero.
constexpr uint8_t EndOfLine = 0;
constexpr uint8_t EndOfBitmap = 1;
constexpr uint8_t Delta = 2;
constexpr qsizetype PairBytes = 2;

// Walks the run-length pairs from `at` to the end-of-bitmap mark, which must come
// before `end`: Qt's reader fills whatever rows a stream cut short never reaches.
void checkRunLengthStream(const QByteArray &bytes, qsizetype at, qsizetype end, uint32_t compression)
{
    while (at + PairBytes <= end) {
        const uint8_t count = static_cast<uint8_t>(bytes[at]);
        const uint8_t value = static_cast<uint8_t>(bytes[at + 1]);
        at += PairBytes;
        if (count > 0 || value == EndOfLine)
            continue;
        if (value == EndOfBitmap)
            return;
        if (value == Delta) {
            at += PairBytes;
            continue;
        }
        // Absolute mode: `value` pixels follow, padded to a whole pair.
        const qsizetype pixelBytes = compression == RunLength8 ? value : (value + 1) / 2;
        at += (pixelBytes + 1) / PairBytes * PairBytes;
    }
    throwNotValid();
}

// Qt's BMP reader fills a truncated file's missing rows instead of refusing it, and
// allocates whatever a header declares; so the header is checked against the file first.
void checkBitmapHeader(const QByteArray &bytes)
{
    if (bytes.size() < FileHeaderBytes + CoreHeaderBytes || bytes[0] != 'B' || bytes[1] != 'M')
        throwNotValid();
    const uint32_t pixelOffset = readU32(bytes, PixelOffsetAt);
    const uint32_t headerBytes = readU32(bytes, FileHeaderBytes);
    if (headerBytes < CoreHeaderBytes || FileHeaderBytes + qsizetype{headerBytes} > bytes.size())
        throwNotValid();

    int64_t width = 0;
    int64_t height = 0;
    uint32_t bitsPerPixel = 0;
    uint32_t compression = PlainPixels;
    if (headerBytes == CoreHeaderBytes) {
        width = readU16(bytes, CoreWidthAt);
        height = readU16(bytes, CoreHeightAt);
        bitsPerPixel = readU16(bytes, CoreBitsAt);
    } else if (headerBytes >= InfoHeaderBytes) {
        width = static_cast<int32_t>(readU32(bytes, InfoWidthAt));
        height = static_cast<int32_t>(readU32(bytes, InfoHeightAt));
        bitsPerPixel = readU16(bytes, InfoBitsAt);
        compression = readU32(bytes, InfoCompressionAt);
    } else {
        throwNotValid();
    }
    if (height < 0)
        height = -height; // stored top row first
    if (width <= 0 || height <= 0 || width * height > MaxPixels)
        throwNotValid();
    if (pixelOffset >= static_cast<uint64_t>(bytes.size()))
        throwNotValid();

    switch (compression) {
    case PlainPixels:
    case MaskedPixels:
    case MaskedAlpha: {
        if (bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8 && bitsPerPixel != 16
            && bitsPerPixel != 24 && bitsPerPixel != 32)
            throwNotValid();
        const int64_t rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
        if (int64_t{pixelOffset} + rowBytes * height > bytes.size())
            throwNotValid();
        break;
    }
    case RunLength8:
    case RunLength4: {
        const uint32_t imageBytes = readU32(bytes, InfoImageBytesAt); // 0: not given
        qsizetype end = bytes.size();
        if (imageBytes != 0 && int64_t{imageBytes} < end - int64_t{pixelOffset})
            end = pixelOffset + qsizetype{imageBytes};
        checkRunLengthStream(bytes, pixelOffset, end, compression);
        break;
    }
    default:
        throwNotValid();
    }
}

} // namespace

PictureRef LoadBitmapPicture(const std::string &bareName)
{
    QFile file(QString::fromStdString(bareName));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(QCoreApplication::translate("Main", "Cannot open file %1").arg(QString::fromStdString(bareName)).toStdString());
    if (file.size() > MaxBitmapFileBytes)
        throwNotValid();
    QByteArray bytes = file.readAll();
    file.close();
    checkBitmapHeader(bytes);

    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    reader.setAutoDetectImageFormat(false);
    reader.setAllocationLimit(MaxDecodedMegabytes);
    QImage image;
    if (!reader.read(&image) || image.isNull())
        throwNotValid();

    auto picture = std::make_shared<Picture>();
    picture->image = image.convertToFormat(QImage::Format_RGB32);
    return picture;
}
