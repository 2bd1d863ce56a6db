// The JPEG corner decoder over any bytes, in every orientation.
#include "FuzzCheck.h"
#include "platform/pictures/JpegCorner.h"

#include <QBuffer>
#include <QByteArray>

#include <cstdint>

namespace {
const QSize kCorner(705, 434);
// Each flag combination: none, mirror, flip, both, and each of those turned a quarter.
constexpr int kOrientations = 8;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    for (int flags = 0; flags < kOrientations; ++flags) {
        QBuffer device;
        device.setData(bytes);
        device.open(QIODevice::ReadOnly);
        const QImage corner =
            platform::readJpegCorner(device, QImageIOHandler::Transformations(flags), kCorner);
        // A picture is given only whole: never larger than the corner, never empty.
        if (!corner.isNull()) {
            FUZZ_CHECK(corner.width() >= 1 && corner.height() >= 1);
            FUZZ_CHECK(corner.width() <= kCorner.width() && corner.height() <= kCorner.height());
        }
    }
    return 0;
}
