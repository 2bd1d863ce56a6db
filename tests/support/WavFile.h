#pragma once

#include <QByteArray>
#include <QString>

namespace testsupport {

struct WavFormat
{
    int sampleRate = 44100;
    int channels = 2;
    int bitsPerSample = 16;
    bool floatSamples = false;
};

// A WAV file holding a sine tone (silence when amplitude is 0).
QByteArray toneWav(double seconds, const WavFormat &format = {}, double amplitude = 0.5);

// The header of a PCM WAV whose data chunk claims dataBytes, with no samples.
QByteArray wavHeader(const WavFormat &format, quint32 dataBytes);

// Writes bytes to path, creating missing folders; false when that fails.
bool writeFile(const QString &path, const QByteArray &bytes);

} // namespace testsupport
