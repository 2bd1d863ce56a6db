/*
 * Turns images into one flat byte block and back. Writing converts each image to one of two 32-bit
 * formats and appends its rows; reading walks the block once from front to back through a cursor
 * that checks bounds at each step. The first malformed frame discards the whole result, so a
 * caller gets either the complete list or an empty one. Header words have a fixed byte order,
 * while pixels keep the writer's, and that difference decides whether a frame can be borrowed,
 * copied or swapped.
 */
#include "platform/pictures/BakedPicture.h"

#include <QSysInfo>
#include <QtEndian>

#include <cstring>

namespace platform::baked {

namespace {

constexpr int kHeaderWords = 4;
constexpr int kFrameWords = 4;
constexpr int kMaxSide = 4096;

// The rows hold each pixel's 32-bit word in the byte order of the machine that wrote them, so
// that the program borrows the pixels it was built with as they are; a machine of the other
// order reads them swapped.
enum PixelOrder : quint32 { kLittleEndianPixels = 0, kBigEndianPixels = 1 };
constexpr quint32 kNativePixels =
    QSysInfo::ByteOrder == QSysInfo::LittleEndian ? kLittleEndianPixels : kBigEndianPixels;

bool isStoredFormat(quint32 format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied;
}

// Keeps a reference to the bytes, so they must outlive the reader, and pointers from take() point
// into them. A failed read leaves the position where it was.
class Reader
{
public:
    explicit Reader(const QByteArray &bytes) : m_bytes(bytes) {}

    bool word(quint32 &value)
    {
        if (m_bytes.size() - m_at < 4)
            return false;
        value = qFromLittleEndian<quint32>(m_bytes.constData() + m_at);
        m_at += 4;
        return true;
    }

    const char *take(qsizetype count)
    {
        // Comparing with what remains, instead of adding count to m_at, keeps a huge count from
        // overflowing the sum.
        if (count < 0 || m_bytes.size() - m_at < count)
            return nullptr;
        const char *data = m_bytes.constData() + m_at;
        m_at += count;
        return data;
    }

    bool atEnd() const { return m_at == m_bytes.size(); }

private:
    const QByteArray &m_bytes;
    qsizetype m_at = 0;
};

void putWord(QByteArray &out, quint32 value)
{
    char word[4];
    qToLittleEndian(value, word);
    out.append(word, 4);
}

} // namespace

QList<QImage> readFrames(const QByteArray &bytes, Pixels pixels)
{
    if (!bytes.startsWith(QByteArray(kMagic, 4)))
        return {};
    // Starts at the magic again, which becomes header[0], so version, frame count and pixel order
    // are header[1] to header[3].
    Reader in(bytes);
    quint32 header[kHeaderWords] = {};
    for (quint32 &value : header) {
        if (!in.word(value))
            return {};
    }
    if (header[1] != kVersion || (header[3] != kLittleEndianPixels && header[3] != kBigEndianPixels))
        return {};
    const bool swapped = header[3] != kNativePixels;
    QList<QImage> frames;
    for (quint32 i = 0; i < header[2]; ++i) {
        quint32 frame[kFrameWords] = {};
        for (quint32 &value : frame) {
            if (!in.word(value))
                return {};
        }
        const auto [width, height, format, bytesPerLine] = frame;
        // The side limit is tested before width * 4 is computed, so the product is at most 16384
        // and cannot wrap.
        if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide || !isStoredFormat(format) ||
            bytesPerLine < width * 4)
            return {};
        const char *rows = in.take(qsizetype{bytesPerLine} * height);
        if (rows == nullptr)
            return {};
        // QImage needs 32-bit aligned scan lines in a buffer it borrows. A width of 100 with 402
        // bytes per line passes the check above but is copied here.
        const bool aligned = reinterpret_cast<quintptr>(rows) % 4 == 0 && bytesPerLine % 4 == 0;
        if (pixels == Pixels::Borrowed && aligned && !swapped) {
            // Read-only: whoever would paint on it gets a copy first.
            frames.append(QImage(reinterpret_cast<const uchar *>(rows), static_cast<int>(width),
                                 static_cast<int>(height), static_cast<qsizetype>(bytesPerLine),
                                 static_cast<QImage::Format>(format)));
            continue;
        }
        QImage image(static_cast<int>(width), static_cast<int>(height), static_cast<QImage::Format>(format));
        if (image.isNull())
            return {};
        for (quint32 y = 0; y < height; ++y) {
            const char *row = rows + qsizetype{bytesPerLine} * y;
            uchar *line = image.scanLine(static_cast<int>(y));
            if (!swapped) {
                // Copies only the pixels: padding at the end of a stored row is dropped, and the
                // image has its own line length.
                std::memcpy(line, row, std::size_t{width} * 4);
                continue;
            }
            for (quint32 x = 0; x < width; ++x) {
                quint32 word = 0;
                // Goes through memcpy because the row may be unaligned. 0x11223344 becomes
                // 0x44332211.
                std::memcpy(&word, row + std::size_t{x} * 4, 4);
                word = qbswap(word);
                std::memcpy(line + std::size_t{x} * 4, &word, 4);
            }
        }
        frames.append(image);
    }
    // Bytes left after the last frame reject the whole block.
    if (!in.atEnd())
        return {};
    return frames;
}

// One 2 x 1 image gives 40 bytes: 16 of header, 16 of frame words and 8 of pixels.
QByteArray writeFrames(const QList<QImage> &frames)
{
    QByteArray out(kMagic, 4);
    putWord(out, kVersion);
    putWord(out, static_cast<quint32>(frames.size()));
    putWord(out, kNativePixels);
    for (const QImage &source : frames) {
        const QImage image = source.convertToFormat(
            source.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
        const auto width = static_cast<quint32>(image.width());
        putWord(out, width);
        putWord(out, static_cast<quint32>(image.height()));
        putWord(out, static_cast<quint32>(image.format()));
        putWord(out, width * 4);
        // Goes row by row because an image's lines may be longer than width * 4, the length just
        // recorded.
        for (int y = 0; y < image.height(); ++y)
            out.append(reinterpret_cast<const char *>(image.constScanLine(y)), qsizetype{width} * 4);
    }
    return out;
}

} // namespace platform::baked
