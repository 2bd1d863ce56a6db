/*
 * Builds WAV files in memory and writes byte arrays to disk. A tone's size is worked out first,
 * because the header in front of the samples must state it; the samples follow frame by frame, one
 * per channel. All numbers pass through the little-endian helpers, except single-byte samples.
 */
#include "support/WavFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <cmath>
#include <cstring>
#include <numbers>

namespace testsupport {

namespace {

void append16(QByteArray &bytes, quint16 value)
{
    const quint16 little = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char *>(&little), sizeof little);
}

void append32(QByteArray &bytes, quint32 value)
{
    const quint32 little = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char *>(&little), sizeof little);
}

void appendSample(QByteArray &bytes, const WavFormat &format, double value)
{
    if (format.floatSamples) {
        const auto sample = static_cast<float>(value);
        quint32 raw = 0;
        // Copies the float's bit pattern unchanged, so it can be written in the same byte order as
        // an integer.
        std::memcpy(&raw, &sample, sizeof raw);
        append32(bytes, raw);
    } else if (format.bitsPerSample == 8) {
        // 8-bit WAV samples are unsigned with silence at 128: 1.0 becomes 255 and -1.0 becomes 1.
        bytes.append(static_cast<char>(static_cast<quint8>(std::lround(128.0 + value * 127.0))));
    } else {
        // Expects values from -1.0 to 1.0; 0.5 becomes 16384 and -1.0 becomes -32767.
        append16(bytes, static_cast<quint16>(static_cast<qint16>(std::lround(value * 32767.0))));
    }
}

} // namespace

QByteArray wavHeader(const WavFormat &format, quint32 dataBytes)
{
    const int bytesPerSample = format.bitsPerSample / 8;
    QByteArray bytes;
    bytes.append("RIFF");
    // Counts all bytes after this field, 36 of header plus the data: 1000 data bytes give 1036.
    // Near the 32-bit limit it stays at the maximum instead of wrapping to a small number.
    append32(bytes, dataBytes > 0xFFFFFFFFU - 36 ? 0xFFFFFFFFU : dataBytes + 36);
    bytes.append("WAVEfmt ");
    append32(bytes, 16);
    // Format tag 3 means IEEE float samples, 1 means integer PCM.
    append16(bytes, format.floatSamples ? 3 : 1);
    append16(bytes, static_cast<quint16>(format.channels));
    append32(bytes, static_cast<quint32>(format.sampleRate));
    // Bytes per second: 44100 Hz, two channels and 16 bits give 176400.
    append32(bytes, static_cast<quint32>(format.sampleRate * format.channels * bytesPerSample));
    append16(bytes, static_cast<quint16>(format.channels * bytesPerSample));
    append16(bytes, static_cast<quint16>(format.bitsPerSample));
    bytes.append("data");
    append32(bytes, dataBytes);
    return bytes;
}

QByteArray toneWav(double seconds, const WavFormat &format, double amplitude)
{
    // Half a second at 8000 Hz is 4000 frames.
    const auto frames = static_cast<qint64>(std::lround(seconds * format.sampleRate));
    const auto dataBytes = static_cast<quint32>(frames * format.channels * (format.bitsPerSample / 8));
    QByteArray bytes = wavHeader(format, dataBytes);
    for (qint64 frame = 0; frame < frames; ++frame) {
        // A 440 Hz sine, computed once per frame so that all channels carry the same value.
        const double value = amplitude * std::sin(2.0 * std::numbers::pi * 440.0 *
                                                  static_cast<double>(frame) / format.sampleRate);
        for (int channel = 0; channel < format.channels; ++channel)
            appendSample(bytes, format, value);
    }
    return bytes;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    // Opening a file for writing does not create its folders.
    if (!QDir().mkpath(QFileInfo(path).path()))
        return false;
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace testsupport
