#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QEvent;
class QObject;

// The MIDI sequencer of the run: one synthesizer whose output is the music part of the shared
// sound device. It plays one piece at a time.
namespace platform::sequencer {

enum class Result { Ok, NoSoundDevice, NoSoundFont, Failed };

// Whether a piece could sound: the shared device is open and a soundfont is there to load.
// Loads nothing.
Result prepare();

// Plays piece (the bytes of a checked MIDI file) from its beginning, in place of whatever played.
// The soundfont is loaded by the first start of the run. When the piece has played to its end,
// finished is posted to target; if it cannot go on, failed is. A null target gets nothing.
// While the output is away after one was had (its server restarting), the piece is taken all the
// same and sounds once an output is back; before any output it is NoSoundDevice.
Result start(const std::vector<std::uint8_t> &piece, QObject *target, std::unique_ptr<QEvent> finished,
             std::unique_ptr<QEvent> failed);

// Silences what plays. True when its notice was still to come; the notice is dropped then.
bool stop();

// True while a piece is under way and has not reached its end.
bool isPlaying();

// How many soundfonts the synthesizer holds: 0 before the first start, then 1.
int loadedSoundFonts();

// The folder searched for the soundfont: "default-GM.sf2" there, else its first *.sf2.
// Tests point it elsewhere before the first start.
void setSoundFontFolder(const std::string &folder);

} // namespace platform::sequencer
