// Decodes a picture (every frame of an icon) at build time and writes its
// pixels for the program to use without a decoder:
//
//   zorvanti-bake-picture INPUT OUTPUT
#include "platform/pictures/BakedPicture.h"

#include <QFile>
#include <QImageReader>
#include <QSaveFile>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: zorvanti-bake-picture INPUT OUTPUT\n");
        return 2;
    }
    QImageReader reader(QFile::decodeName(argv[1]));
    QList<QImage> frames;
    do {
        const QImage frame = reader.read();
        if (frame.isNull())
            break;
        frames.append(frame);
    } while (reader.jumpToNextImage());
    if (frames.isEmpty()) {
        std::fprintf(stderr, "zorvanti-bake-picture: cannot read %s: %s\n", argv[1],
                     qPrintable(reader.errorString()));
        return 1;
    }
    QSaveFile out(QFile::decodeName(argv[2]));
    if (!out.open(QIODevice::WriteOnly) || out.write(platform::baked::writeFrames(frames)) < 0 ||
        !out.commit()) {
        std::fprintf(stderr, "zorvanti-bake-picture: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
