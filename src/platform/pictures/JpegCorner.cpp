#include "platform/pictures/JpegCorner.h"

#include "platform/pictures/PictureOrientation.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <memory>

// jpeglib.h needs FILE and size_t declared before it.
#include <jerror.h>
#include <jpeglib.h>

namespace platform {

namespace {

constexpr qint64 kReadChunk = qint64{64} * 1024;

// libjpeg reads through this from the device, a chunk at a time.
struct DeviceSource
{
    jpeg_source_mgr manager{};
    QIODevice *device = nullptr;
    JOCTET chunk[kReadChunk]{};
};

// Errors jump back to the decoder; warnings are kept quiet, but for the one that
// tells that the picture's data has run out, which ends the decoding as well.
struct QuietErrors
{
    jpeg_error_mgr manager{};
    std::jmp_buf jump{};
};

constexpr JOCTET kEndMarker[] = {0xFF, JPEG_EOI};

extern "C" {

static void noSourceSetUp(j_decompress_ptr /*info*/) {}

static boolean fillChunk(j_decompress_ptr info)
{
    auto *source = reinterpret_cast<DeviceSource *>(info->src);
    const qint64 read = source->device->read(reinterpret_cast<char *>(source->chunk), kReadChunk);
    if (read <= 0) {
        // An end marker where the data stops, so that libjpeg ends the picture
        // instead of waiting for more.
        source->manager.next_input_byte = kEndMarker;
        source->manager.bytes_in_buffer = sizeof kEndMarker;
    } else {
        source->manager.next_input_byte = source->chunk;
        source->manager.bytes_in_buffer = static_cast<size_t>(read);
    }
    return TRUE;
}

static void skipBytes(j_decompress_ptr info, long count)
{
    if (count <= 0)
        return;
    auto *source = reinterpret_cast<DeviceSource *>(info->src);
    const auto wanted = static_cast<size_t>(count);
    if (wanted <= source->manager.bytes_in_buffer) {
        source->manager.next_input_byte += wanted;
        source->manager.bytes_in_buffer -= wanted;
        return;
    }
    const auto beyond = static_cast<qint64>(wanted - source->manager.bytes_in_buffer);
    source->manager.bytes_in_buffer = 0;
    if (source->device->skip(beyond) < beyond) {
        source->manager.next_input_byte = kEndMarker;
        source->manager.bytes_in_buffer = sizeof kEndMarker;
    }
}

static void noSourceEnd(j_decompress_ptr /*info*/) {}

[[noreturn]] static void jumpOut(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<QuietErrors *>(info->err)->jump, 1);
}

static void noteMessage(j_common_ptr info, int level)
{
    // The data ended (or broke off at a marker) before the rows asked for: what
    // libjpeg would make of the rest is grey, not the picture.
    if (level < 0 && info->err->msg_code == JWRN_HIT_MARKER)
        jumpOut(info);
}

static void printNothing(j_common_ptr /*info*/) {}

} // extern "C"

// Whether libjpeg has to hold the whole picture's coefficients to decode it.
bool heldWhole(const jpeg_decompress_struct &info)
{
    return info.progressive_mode != 0 || info.comps_in_scan < info.num_components;
}

QList<QSize> samplingOf(const jpeg_decompress_struct &info)
{
    QList<QSize> sampling;
    for (int i = 0; i < info.num_components; ++i)
        sampling.append(QSize(info.comp_info[i].h_samp_factor, info.comp_info[i].v_samp_factor));
    return sampling;
}

// The colour space libjpeg writes straight into the words of a Format_RGB32 image,
// whichever end of a word comes first in memory.
constexpr J_COLOR_SPACE kRgb32Space = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;

// The four channels as Adobe's programs write them, inverted: a full byte is no ink.
void cmykToRgb32(const JSAMPLE *cmyk, QRgb *out, int count)
{
    for (int i = 0; i < count; ++i, cmyk += 4) {
        const int black = cmyk[3];
        out[i] = qRgb(cmyk[0] * black / 255, cmyk[1] * black / 255, cmyk[2] * black / 255);
    }
}

// The decoding proper. Everything it leaves behind lives outside this frame, and
// nothing in it needs destroying, because an error leaves it by a long jump.
bool decodeCorner(jpeg_decompress_struct &info, QuietErrors &errors, DeviceSource &source,
                  QImageIOHandler::Transformations orientation, const QSize &corner, QImage &stored)
{
    if (setjmp(errors.jump) != 0)
        return false;
    jpeg_create_decompress(&info);
    // libjpeg's own bound on what it holds; the check below refuses such a picture
    // before anything is decoded, this one catches whatever it misses.
    info.mem->max_memory_to_use = static_cast<long>(kMaxHeldJpegBytes);
    info.src = &source.manager;
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK)
        return false;
    if (heldWhole(info) &&
        heldJpegBytes(QSize(static_cast<int>(info.image_width), static_cast<int>(info.image_height)),
                      samplingOf(info)) > kMaxHeldJpegBytes)
        return false;

    const QRect part = storedCorner(
        QSize(static_cast<int>(info.image_width), static_cast<int>(info.image_height)), corner, orientation);
    if (part.isEmpty())
        return false;

    QImage::Format format = QImage::Format_RGB32;
    switch (info.jpeg_color_space) {
    case JCS_GRAYSCALE:
        info.out_color_space = JCS_GRAYSCALE;
        format = QImage::Format_Grayscale8;
        break;
    case JCS_CMYK:
    case JCS_YCCK:
        info.out_color_space = JCS_CMYK;
        break;
    default:
        info.out_color_space = kRgb32Space;
        break;
    }

    jpeg_start_decompress(&info);

    // Only the columns of the part are converted; libjpeg widens them to whole blocks.
    auto left = static_cast<JDIMENSION>(part.x());
    auto width = static_cast<JDIMENSION>(part.width());
    if (width < info.output_width)
        jpeg_crop_scanline(&info, &left, &width);
    const int offset = part.x() - static_cast<int>(left);
    const int components = info.output_components;
    JSAMPARRAY row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                               info.output_width * static_cast<JDIMENSION>(components), 1);

    stored = QImage(part.size(), format);
    if (stored.isNull())
        return false;

    // Rows above the part are only entropy-decoded, never converted.
    const auto top = static_cast<JDIMENSION>(part.y());
    if (top > 0 && jpeg_skip_scanlines(&info, top) != top)
        return false;
    for (int y = 0; y < part.height(); ++y) {
        if (jpeg_read_scanlines(&info, row, 1) != 1)
            return false;
        const JSAMPLE *pixels = row[0] + static_cast<qsizetype>(offset) * components;
        uchar *line = stored.scanLine(y);
        if (info.out_color_space == JCS_CMYK)
            cmykToRgb32(pixels, reinterpret_cast<QRgb *>(line), part.width());
        else
            std::copy_n(pixels, static_cast<qsizetype>(part.width()) * components, line);
    }
    // The rest is not read: the decoder is thrown away instead of finished.
    return true;
}

} // namespace

qint64 heldJpegBytes(const QSize &size, const QList<QSize> &sampling)
{
    int most_h = 1;
    int most_v = 1;
    for (const QSize &factors : sampling) {
        most_h = std::max(most_h, factors.width());
        most_v = std::max(most_v, factors.height());
    }
    const auto roundUp = [](qint64 value, qint64 step) { return (value + step - 1) / step * step; };
    qint64 total = 0;
    for (const QSize &factors : sampling) {
        // Blocks of 8 x 8 samples across and down, padded to whole units of the component.
        const qint64 across = roundUp(qint64{size.width()} * factors.width(), qint64{most_h} * DCTSIZE) /
                              (qint64{most_h} * DCTSIZE);
        const qint64 down = roundUp(qint64{size.height()} * factors.height(), qint64{most_v} * DCTSIZE) /
                            (qint64{most_v} * DCTSIZE);
        total += roundUp(across, factors.width()) * roundUp(down, factors.height()) * DCTSIZE2 *
                 qint64{sizeof(JCOEF)};
    }
    return total;
}

QImage readJpegCorner(QIODevice &device, QImageIOHandler::Transformations orientation, const QSize &corner)
{
    if (corner.isEmpty())
        return {};
    jpeg_decompress_struct info{};
    QuietErrors errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = jumpOut;
    errors.manager.emit_message = noteMessage;
    errors.manager.output_message = printNothing;
    auto source = std::make_unique<DeviceSource>();
    source->device = &device;
    source->manager.init_source = noSourceSetUp;
    source->manager.fill_input_buffer = fillChunk;
    source->manager.skip_input_data = skipBytes;
    source->manager.resync_to_restart = jpeg_resync_to_restart;
    source->manager.term_source = noSourceEnd;

    QImage stored;
    const bool decoded = decodeCorner(info, errors, *source, orientation, corner, stored);
    jpeg_destroy_decompress(&info);
    if (!decoded)
        return {};
    return turnedUpright(stored, orientation);
}

} // namespace platform
