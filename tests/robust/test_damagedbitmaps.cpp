// SPDX-License-Identifier: GPL-3.0-or-later
// Damaged bitmap files of every layout the loader takes: each either loads as a whole
// RGB32 picture of its declared size or is refused with "Bitmap image is not valid",
// never a crash, a hang or an unbounded allocation (the sanitizer build gives this teeth).
#include "tests/shared/littleendian.h"
#include "ui/picture.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QtMessageHandler>
#include <QTemporaryDir>

#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr char NotValid[] = "Bitmap image is not valid";
constexpr int FileHeaderBytes = 14;
constexpr int InfoHeaderBytes = 40;
constexpr int CoreHeaderBytes = 12;
constexpr int HeadersBytes = FileHeaderBytes + InfoHeaderBytes;
constexpr int MaskBytes = 12;

// Offsets of the fields a mutation aims at.
constexpr int FileSizeAt = 2;
constexpr int PixelOffsetAt = 10;
constexpr int HeaderSizeAt = 14;
constexpr int WidthAt = 18;
constexpr int HeightAt = 22;
constexpr int BitsAt = 28;
constexpr int CompressionAt = 30;
constexpr int ImageSizeAt = 34;
constexpr int ColoursUsedAt = 46;
constexpr int CoreWidthAt = 18;
constexpr int CoreHeightAt = 20;
constexpr int CorePlanesAt = 22;
constexpr int CoreBitsAt = 24;

constexpr uint32_t PlainPixels = 0;
constexpr uint32_t RunLength8 = 1;
constexpr uint32_t RunLength4 = 2;
constexpr uint32_t MaskedPixels = 3;

QByteArray raw(std::initializer_list<int> bytes)
{
    QByteArray out;
    for (const int b : bytes)
        out.append(static_cast<char>(b));
    return out;
}

// A bitmap with a 40-byte info header; extra (colour table or masks) sits between the
// headers and the pixels.
QByteArray infoBitmap(int width, int height, int bits, uint32_t compression, const QByteArray &extra,
                      const QByteArray &pixels, uint32_t coloursUsed = 0)
{
    QByteArray bytes(HeadersBytes, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    PutU32(bytes, PixelOffsetAt, static_cast<uint32_t>(HeadersBytes + extra.size()));
    PutU32(bytes, HeaderSizeAt, InfoHeaderBytes);
    PutU32(bytes, WidthAt, static_cast<uint32_t>(width));
    PutU32(bytes, HeightAt, static_cast<uint32_t>(height));
    PutU16(bytes, 26, 1);
    PutU16(bytes, BitsAt, static_cast<uint16_t>(bits));
    PutU32(bytes, CompressionAt, compression);
    PutU32(bytes, ImageSizeAt, static_cast<uint32_t>(pixels.size()));
    PutU32(bytes, ColoursUsedAt, coloursUsed);
    bytes += extra;
    bytes += pixels;
    PutU32(bytes, FileSizeAt, static_cast<uint32_t>(bytes.size()));
    return bytes;
}

QByteArray palette(int colours)
{
    QByteArray table;
    for (int i = 0; i < colours; ++i)
        table += raw({i * 7 % 256, i * 13 % 256, i * 29 % 256, 0});
    return table;
}

// Rows padded to four bytes, every byte from a counter so the picture is not flat.
QByteArray packedPixels(int width, int height, int bits, int valueLimit)
{
    const int rowBytes = (width * bits + 31) / 32 * 4;
    QByteArray pixels(rowBytes * height, '\0');
    for (int i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<char>(i % valueLimit);
    return pixels;
}

QByteArray coreBitmap24(int width, int height)
{
    QByteArray bytes(FileHeaderBytes + CoreHeaderBytes, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    PutU32(bytes, PixelOffsetAt, FileHeaderBytes + CoreHeaderBytes);
    PutU32(bytes, HeaderSizeAt, CoreHeaderBytes);
    PutU16(bytes, CoreWidthAt, static_cast<uint16_t>(width));
    PutU16(bytes, CoreHeightAt, static_cast<uint16_t>(height));
    PutU16(bytes, CorePlanesAt, 1);
    PutU16(bytes, CoreBitsAt, 24);
    bytes += packedPixels(width, height, 24, 256);
    PutU32(bytes, FileSizeAt, static_cast<uint32_t>(bytes.size()));
    return bytes;
}

struct Base
{
    const char *name;
    QByteArray bytes;
    int width;
    int height;
};

// One sound file of every layout: pixel depths 1 to 32, masks, both run-length kinds and
// the old core header.
std::vector<Base> soundBitmaps()
{
    // 8 by 4 pixels in runs: a run, an absolute stretch, an end of line, a delta, an end;
    // every run stays inside its row.
    const QByteArray rle8 = raw({4, 1, 0, 4, 2, 3, 2, 3, 0, 0, 4, 5, 0, 2, 0, 1, 4, 6, 0, 1});
    const QByteArray rle4 = raw({8, 0x12, 0, 0, 4, 0x34, 0, 4, 0x56, 0x78, 0, 0, 8, 0x9A, 0, 1});
    const QByteArray masks565 = raw({0x00, 0xF8, 0, 0, 0xE0, 0x07, 0, 0, 0x1F, 0, 0, 0});
    return {
        {"depth1", infoBitmap(13, 7, 1, PlainPixels, palette(2), packedPixels(13, 7, 1, 256)), 13, 7},
        {"depth4", infoBitmap(13, 7, 4, PlainPixels, palette(16), packedPixels(13, 7, 4, 256)), 13, 7},
        {"depth8", infoBitmap(13, 7, 8, PlainPixels, palette(20), packedPixels(13, 7, 8, 20), 20), 13, 7},
        {"depth16masks", infoBitmap(13, 7, 16, MaskedPixels, masks565, packedPixels(13, 7, 16, 256)), 13, 7},
        {"depth24", infoBitmap(13, 7, 24, PlainPixels, {}, packedPixels(13, 7, 24, 256)), 13, 7},
        {"depth32", infoBitmap(13, 7, 32, PlainPixels, {}, packedPixels(13, 7, 32, 256)), 13, 7},
        {"runlength8", infoBitmap(8, 4, 8, RunLength8, palette(9), rle8, 9), 8, 4},
        {"runlength4", infoBitmap(8, 4, 4, RunLength4, palette(16), rle4), 8, 4},
        {"coreheader", coreBitmap24(5, 3), 5, 3},
    };
}

// Runs each test in an empty folder of its own, where bare names resolve.
// Qt's reader warns about every bad colour index of a damaged file; thousands of those
// lines would bury a real failure.
class DamagedBitmapTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        m_previous = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(m_folder.path()));
        m_previousHandler = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &text) {
            if (type != QtWarningMsg && type != QtDebugMsg)
                qt_message_output(type, context, text);
        });
    }
    void TearDown() override
    {
        qInstallMessageHandler(m_previousHandler);
        QDir::setCurrent(m_previous);
    }

    // "(loaded WxH)" for a whole RGB32 picture, else the error's text.
    static std::string outcomeOf(const QByteArray &bytes)
    {
        const char *name = "picture.bmp";
        {
            QFile file(name);
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
                return "(cannot write the test file)";
        }
        try {
            const PictureRef picture = LoadBitmapPicture(name);
            if (!picture || picture->image.isNull() || picture->image.format() != QImage::Format_RGB32)
                return "(loaded something that is no RGB32 picture)";
            return "(loaded " + std::to_string(picture->image.width()) + "x"
                + std::to_string(picture->image.height()) + ")";
        } catch (const std::runtime_error &error) {
            return error.what();
        }
    }

    static bool isLoadedOrRefused(const std::string &outcome)
    {
        return outcome == NotValid || (outcome.starts_with("(loaded ") && outcome.find("no RGB32") == std::string::npos);
    }

private:
    QTemporaryDir m_folder;
    QString m_previous;
    QtMessageHandler m_previousHandler = nullptr;
};

TEST_F(DamagedBitmapTest, EveryLayoutLoadsWhenSound)
{
    for (const Base &base : soundBitmaps()) {
        EXPECT_EQ(outcomeOf(base.bytes),
                  "(loaded " + std::to_string(base.width) + "x" + std::to_string(base.height) + ")")
            << base.name;
    }
}

// Hostile values in the fields a reader trusts, on every layout.
TEST_F(DamagedBitmapTest, HostileHeaderFieldsLoadOrAreRefused)
{
    struct Field
    {
        const char *name;
        int at;
        int width; // 2 or 4 bytes
    };
    const Field infoFields[] = {
        {"pixel offset", PixelOffsetAt, 4}, {"header size", HeaderSizeAt, 4}, {"width", WidthAt, 4},
        {"height", HeightAt, 4}, {"bits", BitsAt, 2}, {"compression", CompressionAt, 4},
        {"image size", ImageSizeAt, 4}, {"colours used", ColoursUsedAt, 4},
    };
    const Field coreFields[] = {
        {"pixel offset", PixelOffsetAt, 4}, {"header size", HeaderSizeAt, 4}, {"width", CoreWidthAt, 2},
        {"height", CoreHeightAt, 2}, {"bits", CoreBitsAt, 2},
    };
    const uint32_t values[] = {0, 1, 2, 3, 4, 5, 8, 12, 16, 24, 32, 40, 64, 255, 256, 257, 4096, 65535, 65536,
                               0x7FFFFFFF, 0x80000000, 0xFFFFFFF0, 0xFFFFFFFF};
    for (const Base &base : soundBitmaps()) {
        const bool core = std::string(base.name) == "coreheader";
        const auto fields = core ? std::vector<Field>(std::begin(coreFields), std::end(coreFields))
                                 : std::vector<Field>(std::begin(infoFields), std::end(infoFields));
        for (const Field &field : fields) {
            for (const uint32_t value : values) {
                QByteArray bytes = base.bytes;
                if (field.width == 2)
                    PutU16(bytes, field.at, static_cast<uint16_t>(value));
                else
                    PutU32(bytes, field.at, value);
                const std::string outcome = outcomeOf(bytes);
                EXPECT_TRUE(isLoadedOrRefused(outcome))
                    << base.name << ", " << field.name << " = " << value << ": " << outcome;
            }
        }
    }
}

// Seeded random damage: truncation, overwritten bytes anywhere, runs that overflow.
TEST_F(DamagedBitmapTest, RandomDamageLoadsOrIsRefused)
{
    constexpr int MutantsPerLayout = 150;
    constexpr unsigned Seed = 20240615;
    std::mt19937 generator(Seed);
    for (const Base &base : soundBitmaps()) {
        for (int i = 0; i < MutantsPerLayout; ++i) {
            QByteArray bytes = base.bytes;
            const int kind = std::uniform_int_distribution<int>(0, 2)(generator);
            if (kind == 0) {
                bytes.truncate(std::uniform_int_distribution<int>(0, static_cast<int>(bytes.size()) - 1)(generator));
            } else {
                const int strokes = std::uniform_int_distribution<int>(1, 8)(generator);
                // Kind 1 aims at the headers, kind 2 anywhere in the file.
                const int end = kind == 1 ? std::min<int>(HeadersBytes + MaskBytes, static_cast<int>(bytes.size()))
                                          : static_cast<int>(bytes.size());
                for (int s = 0; s < strokes; ++s) {
                    const int at = std::uniform_int_distribution<int>(2, end - 1)(generator);
                    bytes[at] = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(generator));
                }
            }
            const std::string outcome = outcomeOf(bytes);
            EXPECT_TRUE(isLoadedOrRefused(outcome)) << base.name << " mutant " << i << ": " << outcome;
        }
    }
}

// A run-length file cut short is no whole bitmap, though Qt's reader would fill the rows
// its runs never reach: every cut before the end-of-bitmap mark is refused, and so is a
// stream that runs past the image size its header declares.
TEST_F(DamagedBitmapTest, RunLengthBitmapCutShortIsNotValid)
{
    for (const Base &base : soundBitmaps()) {
        const std::string name = base.name;
        if (!name.starts_with("runlength"))
            continue;
        const qsizetype pixelsAt = static_cast<qsizetype>(static_cast<uint8_t>(base.bytes[PixelOffsetAt]));
        for (qsizetype cut = pixelsAt; cut < base.bytes.size(); ++cut)
            EXPECT_EQ(outcomeOf(base.bytes.left(cut)), NotValid) << name << " cut to " << cut << " bytes";

        QByteArray shortSize = base.bytes;
        PutU32(shortSize, ImageSizeAt, static_cast<uint32_t>(base.bytes.size() - pixelsAt - 2));
        EXPECT_EQ(outcomeOf(shortSize), NotValid) << name << " with its image size two bytes short";
    }
}

} // namespace
