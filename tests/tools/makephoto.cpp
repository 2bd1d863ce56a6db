// Writes a photo-like JPEG for the end-to-end checks, row by row, and with
// reference=PNG what the top-left 705 x 434 of the upright picture should look like:
//   makephoto OUT WIDTH HEIGHT [progressive] [orientation=N] [grain=N] [full-chroma] [reference=PNG]
#include "support/JpegFixture.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc < 4) {
        std::fputs("usage: makephoto OUT WIDTH HEIGHT [progressive] [orientation=N] [grain=N] [full-chroma] "
                   "[reference=PNG]\n",
                   stderr);
        return 2;
    }
    testsupport::JpegFixture fixture;
    fixture.size = QSize(QByteArray(argv[2]).toInt(), QByteArray(argv[3]).toInt());
    fixture.grain = 40;
    QString reference;
    for (int i = 4; i < argc; ++i) {
        const QByteArray option(argv[i]);
        if (option == "progressive")
            fixture.progressive = true;
        else if (option == "full-chroma")
            fixture.halfChroma = false;
        else if (option.startsWith("orientation="))
            fixture.orientation = option.mid(12).toInt();
        else if (option.startsWith("reference="))
            reference = QString::fromLocal8Bit(option.mid(10));
        else if (option.startsWith("grain="))
            fixture.grain = option.mid(6).toInt();
        else {
            std::fprintf(stderr, "makephoto: unknown option %s\n", argv[i]);
            return 2;
        }
    }
    if (!testsupport::writeJpeg(QString::fromLocal8Bit(argv[1]), fixture)) {
        std::fprintf(stderr, "makephoto: could not write %s\n", argv[1]);
        return 1;
    }
    if (!reference.isEmpty() &&
        !testsupport::uprightCorner(fixture, QSize(705, 434)).save(reference, "PNG")) {
        std::fprintf(stderr, "makephoto: could not write %s\n", qPrintable(reference));
        return 1;
    }
    return 0;
}
