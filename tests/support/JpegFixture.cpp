/*
 * Builds test photos whose decoded picture is known in advance. One function gives the colour of
 * each upright point; the encoder maps every stored pixel through the orientation to its upright
 * point and asks for that colour, while the expected corner asks for the same colours directly. A
 * libjpeg error jumps back into the encoder and ends as an empty result.
 */
#include "support/JpegFixture.h"

#include <QFile>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <vector>

namespace testsupport {

namespace {

// The manager must stay the first member: libjpeg hands back a pointer to it, which jumpOut casts
// to the whole struct.
struct JumpingErrors
{
    jpeg_error_mgr manager{};
    std::jmp_buf jump{};
};

extern "C" {
// libjpeg's own error_exit ends the process, and a replacement must not return to the library,
// hence the jump.
[[noreturn]] static void jumpOut(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JumpingErrors *>(info->err)->jump, 1);
}
static void printNothing(j_common_ptr /*info*/) {}
}

void appendUnsigned(QByteArray &bytes, quint32 value, int size, bool bigEndian)
{
    for (int i = 0; i < size; ++i) {
        const int shift = bigEndian ? 8 * (size - 1 - i) : 8 * i;
        bytes.append(static_cast<char>((value >> shift) & 0xFF));
    }
}

// A cheap, repeatable grain: a hash of the position.
int grainAt(int x, int y, int amplitude)
{
    if (amplitude == 0)
        return 0;
    quint32 h = static_cast<quint32>(x) * 73856093U ^ static_cast<quint32>(y) * 19349663U;
    h ^= h >> 13;
    h *= 0x5bd1e995U;
    h ^= h >> 15;
    // Folds the hash into -amplitude to +amplitude: with 2, the remainder by 5 is 0 to 4, and
    // taking off 2 gives -2 to 2.
    return static_cast<int>(h % static_cast<quint32>(2 * amplitude + 1)) - amplitude;
}

int clampByte(int value)
{
    return std::clamp(value, 0, 255);
}

// Compression into memory that libjpeg grows as it writes.
struct Output
{
    // Stays null until libjpeg allocates it with malloc, so free is its match.
    unsigned char *data = nullptr;
    unsigned long size = 0;
    ~Output() { std::free(data); }
};

bool compress(const JpegFixture &fixture, Output &output, jpeg_compress_struct &info, JumpingErrors &errors,
              std::vector<JSAMPLE> &row)
{
    // Gives 0 at first and 1 when jumpOut comes back here, so it must run before the first libjpeg
    // call that can fail.
    if (setjmp(errors.jump) != 0)
        return false;
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &output.data, &output.size);
    info.image_width = static_cast<JDIMENSION>(fixture.size.width());
    info.image_height = static_cast<JDIMENSION>(fixture.size.height());
    info.input_components = fixture.grayscale ? 1 : 3;
    info.in_color_space = fixture.grayscale ? JCS_GRAYSCALE : JCS_RGB;
    // Picks the file's colour space and sampling from in_color_space, so it must follow that field
    // and come before the settings below, which it would overwrite.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, fixture.quality, TRUE);
    // A camera's file starts with its EXIF data, not with JFIF.
    info.write_JFIF_header = fixture.orientation == 0 ? TRUE : FALSE;
    if (!fixture.grayscale) {
        const int sampling = fixture.halfChroma ? 2 : 1;
        // Chroma keeps the default factor of 1, so 2 here leaves it half as wide and high as the
        // brightness.
        info.comp_info[0].h_samp_factor = sampling;
        info.comp_info[0].v_samp_factor = sampling;
    }
    if (fixture.progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    if (fixture.orientation != 0) {
        // Markers must go in after the start and before the first row.
        const QByteArray exif = exifOrientation(fixture.orientation, fixture.bigEndianExif);
        jpeg_write_marker(&info, JPEG_APP0 + 1, reinterpret_cast<const JOCTET *>(exif.constData()),
                          static_cast<unsigned int>(exif.size()));
    }
    const int components = info.input_components;
    while (info.next_scanline < info.image_height) {
        const int y = static_cast<int>(info.next_scanline);
        for (int x = 0; x < fixture.size.width(); ++x) {
            const QColor colour =
                uprightColor(uprightPoint(QPoint(x, y), fixture.size, fixture.orientation), fixture.grain);
            JSAMPLE *pixel = &row[static_cast<size_t>(x) * components];
            if (fixture.grayscale) {
                pixel[0] = static_cast<JSAMPLE>(qGray(colour.rgb()));
            } else {
                pixel[0] = static_cast<JSAMPLE>(colour.red());
                pixel[1] = static_cast<JSAMPLE>(colour.green());
                pixel[2] = static_cast<JSAMPLE>(colour.blue());
            }
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    return true;
}

} // namespace

QColor uprightColor(const QPoint &at, int grain)
{
    constexpr int kBarWidth = 24;
    constexpr int kBarLength = 320;
    if (at.y() < kBarWidth && at.x() < kBarLength)
        return {250, 250, 250};
    if (at.x() < kBarWidth && at.y() < kBarLength)
        return {10, 10, 10};
    const int column = at.x() / kCellSide;
    const int line = at.y() / kCellSide;
    const int noise = grainAt(at.x(), at.y(), grain);
    return {clampByte(40 + (column * 67) % 180 + noise), clampByte(40 + (line * 101) % 180 - noise),
            clampByte(40 + ((column + 2 * line) * 43) % 180 + noise / 2)};
}

// With size 4000 x 3000 and orientation 6, stored (0, 0) lands at (2999, 0), the top right.
QPoint uprightPoint(const QPoint &stored, const QSize &size, int orientation)
{
    const int x = stored.x();
    const int y = stored.y();
    const int right = size.width() - 1;
    const int bottom = size.height() - 1;
    // Row 0 and column 0 of the stored picture are, upright: 2 top and right,
    // 3 bottom and right, 4 bottom and left, 5 left and top, 6 right and top,
    // 7 right and bottom, 8 left and bottom.
    switch (orientation) {
    case 2:
        return {right - x, y};
    case 3:
        return {right - x, bottom - y};
    case 4:
        return {x, bottom - y};
    case 5:
        return {y, x};
    case 6:
        return {bottom - y, x};
    case 7:
        return {bottom - y, right - x};
    case 8:
        return {y, right - x};
    default:
        return stored;
    }
}

QSize uprightSizeOf(const JpegFixture &fixture)
{
    // Orientations 5 to 8 swap the axes, so 4000 x 3000 stands upright as 3000 x 4000.
    return fixture.orientation >= 5 ? fixture.size.transposed() : fixture.size;
}

QImage uprightCorner(const JpegFixture &fixture, const QSize &corner)
{
    QImage picture(corner.boundedTo(uprightSizeOf(fixture)), QImage::Format_RGB32);
    for (int v = 0; v < picture.height(); ++v) {
        for (int u = 0; u < picture.width(); ++u) {
            const QColor colour = uprightColor(QPoint(u, v), fixture.grain);
            picture.setPixel(u, v,
                             fixture.grayscale
                                 ? qRgb(qGray(colour.rgb()), qGray(colour.rgb()), qGray(colour.rgb()))
                                 : colour.rgb());
        }
    }
    return picture;
}

QByteArray exifOrientation(int orientation, bool bigEndian)
{
    // The length is given because the text holds NULs, at which it would otherwise end.
    QByteArray exif("Exif\0\0", 6);
    // The TIFF header: byte order, 42, and where the first directory starts.
    exif += bigEndian ? QByteArray("MM") : QByteArray("II");
    appendUnsigned(exif, 42, 2, bigEndian);
    // Offsets count from the byte order mark, and the header is 2 + 2 + 4 = 8 bytes.
    appendUnsigned(exif, 8, 4, bigEndian);
    // One entry: tag 0x0112 (orientation), type 3 (SHORT), one value, held in place.
    appendUnsigned(exif, 1, 2, bigEndian);
    appendUnsigned(exif, 0x0112, 2, bigEndian);
    appendUnsigned(exif, 3, 2, bigEndian);
    appendUnsigned(exif, 1, 4, bigEndian);
    appendUnsigned(exif, static_cast<quint32>(orientation), 2, bigEndian);
    // Fills up the four-byte value field, of which a SHORT takes the first two.
    appendUnsigned(exif, 0, 2, bigEndian);
    // No next directory.
    appendUnsigned(exif, 0, 4, bigEndian);
    return exif;
}

QByteArray jpegBytes(const JpegFixture &fixture)
{
    if (fixture.size.isEmpty())
        return {};
    jpeg_compress_struct info{};
    JumpingErrors errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = jumpOut;
    errors.manager.output_message = printNothing;
    Output output;
    std::vector<JSAMPLE> row(static_cast<size_t>(fixture.size.width()) * 3);
    const bool made = compress(fixture, output, info, errors, row);
    jpeg_destroy_compress(&info);
    if (!made)
        return {};
    return QByteArray(reinterpret_cast<const char *>(output.data), static_cast<qsizetype>(output.size));
}

bool writeJpeg(const QString &path, const JpegFixture &fixture)
{
    const QByteArray bytes = jpegBytes(fixture);
    QFile file(path);
    // An empty result stops here before the file is opened, so no file is created or emptied.
    return !bytes.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace testsupport
