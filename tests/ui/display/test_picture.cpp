// SPDX-License-Identifier: GPL-3.0-or-later
// Loading bitmap files by bare name: good files in several layouts, missing and damaged
// files, and the field picture that a load replaces.
#include "tests/shared/littleendian.h"
#include "tests/ui/display/displayfixture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>

namespace {

// Message every damaged or foreign file must raise; the damaged-files test compares each errorOf
// result against it.
constexpr char NotValid[] = "Bitmap image is not valid";

// A 24-bit uncompressed bitmap written field by field, so that tests can damage any of them.
QByteArray bitmap24(int width, int height, bool topDown, const std::function<QRgb(int, int)> &colourAt)
{
    // A 14-byte file header and a 40-byte info header; with no palette the pixels start right
    // after them.
    constexpr int HeadersBytes = 14 + 40;
    // Rows are padded to a multiple of 4 bytes: width 7 gives 21 bytes, rounded up to 24.
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    QByteArray bytes(HeadersBytes + rowBytes * height, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    PutU32(bytes, 2, static_cast<uint32_t>(bytes.size()));
    PutU32(bytes, 10, HeadersBytes);
    PutU32(bytes, 14, 40);
    PutU32(bytes, 18, static_cast<uint32_t>(width));
    // A negative height marks rows stored top row first; a positive one marks them bottom row
    // first.
    PutU32(bytes, 22, static_cast<uint32_t>(topDown ? -height : height));
    PutU16(bytes, 26, 1);
    PutU16(bytes, 28, 24);
    for (int row = 0; row < height; ++row) {
        // Maps the stored row to the image row: bottom-up with height 5 stores y = 4 first.
        const int y = topDown ? row : height - 1 - row;
        for (int x = 0; x < width; ++x) {
            const QRgb c = colourAt(x, y);
            const int at = HeadersBytes + row * rowBytes + x * 3;
            // Pixels are stored blue, green, red.
            bytes[at] = static_cast<char>(qBlue(c));
            bytes[at + 1] = static_cast<char>(qGreen(c));
            bytes[at + 2] = static_cast<char>(qRed(c));
        }
    }
    return bytes;
}

QRgb gradient(int x, int y)
{
    // In the 7 by 5 files every pixel gets its own colour, so a probe also catches a flipped or
    // shifted row: gradient(6, 0) is (60, 0, 99).
    return qRgb(x * 10, y * 20, 99);
}

// Sixteen entries cover every 4-bit index, and every index the 8-bit streams use.
constexpr int RunLengthColours = 16;

QRgb paletteColour(int index)
{
    // Index 9 gives (144, 111, 7), so each index the probes expect is a distinct colour.
    return qRgb(index * 16, 255 - index * 16, 7);
}

// A run-length bitmap (8 or 4 bits) over a palette of paletteColour entries; `runs` is
// the stream as stored, bottom row first.
QByteArray runLengthBitmap(int width, int height, int bits, std::initializer_list<int> runs)
{
    constexpr int HeadersBytes = 14 + 40;
    constexpr int PaletteBytes = RunLengthColours * 4;
    QByteArray bytes(HeadersBytes, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    // The pixel stream starts after the headers and the 16 four-byte palette entries: 54 + 64 =
    // 118.
    PutU32(bytes, 10, HeadersBytes + PaletteBytes);
    PutU32(bytes, 14, 40);
    PutU32(bytes, 18, static_cast<uint32_t>(width));
    PutU32(bytes, 22, static_cast<uint32_t>(height));
    PutU16(bytes, 26, 1);
    PutU16(bytes, 28, static_cast<uint16_t>(bits));
    // Compression 1 is 8-bit run-length and 2 is 4-bit run-length; the image size at offset 34 is
    // the stream's length.
    PutU32(bytes, 30, bits == 8 ? 1 : 2);
    PutU32(bytes, 34, static_cast<uint32_t>(runs.size()));
    PutU32(bytes, 46, RunLengthColours);
    for (int i = 0; i < RunLengthColours; ++i) {
        const QRgb c = paletteColour(i);
        bytes += static_cast<char>(qBlue(c));
        bytes += static_cast<char>(qGreen(c));
        bytes += static_cast<char>(qRed(c));
        // Each palette entry is blue, green, red and a zero byte.
        bytes += '\0';
    }
    for (const int b : runs)
        bytes += static_cast<char>(b);
    // The file size goes in last, once the palette and stream have been appended.
    PutU32(bytes, 2, static_cast<uint32_t>(bytes.size()));
    return bytes;
}

// Runs each test in an empty folder of its own, the current folder, where bare names resolve.
class PictureTest : public DisplayTest
{
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        // A failed ASSERT here ends the test before the current folder is changed.
        ASSERT_TRUE(m_folder.isValid());
        m_previous = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(m_folder.path()));
    }
    void TearDown() override
    {
        // Restores the folder before m_folder is destroyed with the fixture, so later tests do not
        // run in a removed folder.
        QDir::setCurrent(m_previous);
        DisplayTest::TearDown();
    }

    // ASSERT_TRUE in a helper returns only from the helper; the test carries on and fails later at
    // the load.
    static void write(const QString &name, const QByteArray &bytes)
    {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Gives the runtime_error's message, or "(loaded)" when the load succeeds, so a wrong outcome
    // shows as a plain string mismatch; other exception types pass through.
    static std::string errorOf(const std::string &name)
    {
        try {
            LoadBitmapPicture(name);
        } catch (const std::runtime_error &error) {
            return error.what();
        }
        return "(loaded)";
    }

private:
    QTemporaryDir m_folder;
    QString m_previous;
};

TEST_F(PictureTest, GoodBitmapsLoadInRgb32WithTheirColours)
{
    // A Qt-written 8-bit palette bitmap: every pixel is index 1, (128, 0, 0), except (4, 2), which
    // is index 0, green.
    QImage indexed(5, 3, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(0, 255, 0), qRgb(128, 0, 0)});
    indexed.fill(1);
    indexed.setPixel(4, 2, 0);
    ASSERT_TRUE(indexed.save("indexed.bmp", "BMP"));
    write("bottomup.bmp", bitmap24(7, 5, false, gradient));
    write("topdown.bmp", bitmap24(7, 5, true, gradient));
    // Absolute stretches of odd length carry a pad byte (8 bits: 3 pixels; 4 bits: 5
    // pixels in 3 bytes), which a reader must skip to find the runs after them.
    write("runlength8.bmp", runLengthBitmap(4, 2, 8, {1, 9, 0, 3, 1, 2, 3, 0, 0, 0, 0, 2, 1, 0, 3, 4, 0, 1}));
    // Traced, stored row 1 is 6, 1, 2, 3, 4, 5 (one pixel, then 5 absolute, a pad, end of line);
    // row 0 is 7, 8, 7, 8, 7, 8. In the 8-bit file, row 1 is 9, 1, 2, 3; row 0 skips x = 0 by a
    // delta of (1, 0), then has three pixels of index 4.
    write("runlength4.bmp", runLengthBitmap(6, 2, 4, {1, 0x66, 0, 5, 0x12, 0x34, 0x50, 0, 0, 0, 6, 0x78, 0, 1}));

    struct Case
    {
        const char *name;
        QSize size;
        QPoint probe;
        QRgb colour;
    };
    // Probes sit on opposite corners, so bottom-up and top-down files must give the same pixels at
    // the same places.
    const Case cases[] = {
        {"bottomup.bmp", QSize(7, 5), QPoint(6, 0), gradient(6, 0)},
        {"bottomup.bmp", QSize(7, 5), QPoint(1, 4), gradient(1, 4)},
        {"topdown.bmp", QSize(7, 5), QPoint(6, 0), gradient(6, 0)},
        {"topdown.bmp", QSize(7, 5), QPoint(1, 4), gradient(1, 4)},
        {"indexed.bmp", QSize(5, 3), QPoint(0, 0), qRgb(128, 0, 0)},
        {"indexed.bmp", QSize(5, 3), QPoint(4, 2), qRgb(0, 255, 0)},
        {"runlength8.bmp", QSize(4, 2), QPoint(0, 1), paletteColour(9)},
        {"runlength8.bmp", QSize(4, 2), QPoint(3, 1), paletteColour(3)},
        {"runlength8.bmp", QSize(4, 2), QPoint(3, 0), paletteColour(4)},
        {"runlength4.bmp", QSize(6, 2), QPoint(0, 1), paletteColour(6)},
        {"runlength4.bmp", QSize(6, 2), QPoint(5, 1), paletteColour(5)},
        {"runlength4.bmp", QSize(6, 2), QPoint(1, 0), paletteColour(8)},
    };
    for (const Case &c : cases) {
        const PictureRef picture = LoadBitmapPicture(c.name);
        ASSERT_TRUE(picture) << c.name;
        EXPECT_EQ(picture->image.format(), QImage::Format_RGB32) << c.name;
        EXPECT_EQ(picture->image.size(), c.size) << c.name;
        EXPECT_EQ(picture->image.pixel(c.probe), c.colour) << c.name;
    }
}

TEST_F(PictureTest, FileThatCannotBeOpenedIsNamedBare)
{
    // A folder with a bitmap's name exists but cannot be opened as a file; both messages use the
    // name as given, without the folder's path.
    ASSERT_TRUE(QDir().mkdir("folder.bmp"));
    EXPECT_EQ(errorOf("nofile.bmp"), "Cannot open file nofile.bmp");
    EXPECT_EQ(errorOf("folder.bmp"), "Cannot open file folder.bmp");
}

TEST_F(PictureTest, DamagedOrForeignFilesAreNotValidBitmaps)
{
    // 40 by 30 at 24 bits: 120-byte rows, 54 + 3600 = 3654 bytes.
    const QByteArray good = bitmap24(40, 30, false, gradient);
    // Each damage works on a fresh copy of the good file.
    const auto damaged = [&](const std::function<void(QByteArray &)> &damage) {
        QByteArray bytes = good;
        damage(bytes);
        return bytes;
    };
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(QImage(40, 30, QImage::Format_RGB32).save(&buffer, "PNG"));
    }
    // A run-length file claiming 8000 by 8000 pixels in a few bytes: the picture would
    // take 256 MB.
    QByteArray runLength = damaged([](QByteArray &b) {
        // The pixel offset stays at 54, so the two bytes left there, 0 and 1, are an immediate end
        // of bitmap.
        PutU32(b, 18, 8000);
        PutU32(b, 22, 8000);
        PutU16(b, 28, 8);
        PutU32(b, 30, 1);
        b.resize(14 + 40 + 2);
        b[54] = 0;
        b[55] = 1;
    });

    struct Case
    {
        const char *name;
        QByteArray bytes;
    };
    // The 4000 by 4000 case asks for 12000-byte rows, 48,000,000 bytes of pixels, from a file
    // holding 3600; compression 4 is JPEG; a header size of 20 is below the 40-byte info header.
    const Case cases[] = {
        {"empty.bmp", QByteArray()},
        {"headeronly.bmp", good.left(30)},
        {"half.bmp", good.left(good.size() / 2)},
        {"onebyteshort.bmp", good.left(good.size() - 1)},
        {"wrongmagic.bmp", damaged([](QByteArray &b) { b[0] = 'X'; })},
        {"huge.bmp", damaged([](QByteArray &b) { PutU32(b, 18, 100000); PutU32(b, 22, 100000); })},
        {"largerthandata.bmp", damaged([](QByteArray &b) { PutU32(b, 18, 4000); PutU32(b, 22, 4000); })},
        {"runlength.bmp", runLength},
        {"zerowidth.bmp", damaged([](QByteArray &b) { PutU32(b, 18, 0); })},
        {"zeroheight.bmp", damaged([](QByteArray &b) { PutU32(b, 22, 0); })},
        {"negativewidth.bmp", damaged([](QByteArray &b) { PutU32(b, 18, static_cast<uint32_t>(-40)); })},
        {"pixeloffsetbeyond.bmp", damaged([](QByteArray &b) { PutU32(b, 10, 0x7FFFFFF0); })},
        {"oddbits.bmp", damaged([](QByteArray &b) { PutU16(b, 28, 7); })},
        {"jpegcompressed.bmp", damaged([](QByteArray &b) { PutU32(b, 30, 4); })},
        {"headersize.bmp", damaged([](QByteArray &b) { PutU32(b, 14, 20); })},
        {"png.bmp", png},
        {"text.bmp", QByteArray("BM this is not a picture at all, just some words of text")},
    };
    // Each case is written under its own name and must fail with the same message.
    for (const Case &c : cases) {
        write(c.name, c.bytes);
        EXPECT_EQ(errorOf(c.name), NotValid) << c.name;
    }
}

TEST_F(PictureTest, FieldPictureIsReplacedByTheLoadedBitmapOnLime)
{
    write("small.bmp", bitmap24(7, 5, false, gradient));
    write("large.bmp", bitmap24(600, 520, false, [](int x, int y) { return qRgb(x % 256, y % 256, 1); }));
    std::vector<QRect> notices;
    const FieldWatch watch(game.fieldPicture, [&](const QRect &changed) { notices.push_back(changed); });

    // Black first, so the lime checked below comes from the load, not from what the field held.
    game.fieldPicture.FillField(clBlack);
    game.fieldPicture.LoadFieldPicture("small.bmp");
    EXPECT_EQ(game.fieldPicture.image().size(), QSize(FieldSize, FieldSize));
    EXPECT_EQ(game.fieldPicture.image().format(), QImage::Format_RGB32);
    // (6, 4) is the last pixel of the bottom-up file; (7, 0), the first column past its width,
    // must be lime.
    EXPECT_EQ(fieldAt(game, 6, 4), gradient(6, 4));
    EXPECT_TRUE(fieldIs(game, 7, 0, clLime));
    EXPECT_TRUE(fieldIs(game, 499, 499, clLime));

    game.fieldPicture.LoadFieldPicture("large.bmp");
    EXPECT_EQ(game.fieldPicture.image().size(), QSize(FieldSize, FieldSize));
    // The 600 by 520 picture is cut at the field's edge, not scaled: pixel (499, 499) keeps its
    // own colour, (243, 243, 1).
    EXPECT_EQ(fieldAt(game, 499, 499), qRgb(499 % 256, 499 % 256, 1));
    // The last notice of that load covers the whole field.
    EXPECT_EQ(notices.back(), QRect(0, 0, FieldSize, FieldSize));
}

TEST_F(PictureTest, FailedLoadKeepsTheFieldAsItWas)
{
    // Sixty bytes keep the headers but only 6 bytes of the 7 by 5 picture's rows.
    write("broken.bmp", bitmap24(7, 5, false, gradient).left(60));
    game.fieldPicture.SetPixel(20, 20, clMaroon);
    // copy() takes the image as it is now, so any later change to the field's picture cannot reach
    // the saved one.
    const QImage before = game.fieldPicture.image().copy();
    std::vector<QRect> notices;
    const FieldWatch watch(game.fieldPicture, [&](const QRect &changed) { notices.push_back(changed); });
    // "Backgrd.bmp" is not written in this test's folder, so it fails to open.
    for (const char *name : {"broken.bmp", "Backgrd.bmp"})
        EXPECT_THROW(game.fieldPicture.LoadFieldPicture(name), std::runtime_error) << name;
    EXPECT_EQ(game.fieldPicture.image(), before);
    // A failed load must send no change notice.
    EXPECT_TRUE(notices.empty());
}

} // namespace
