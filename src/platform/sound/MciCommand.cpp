/*
 * Turns one command string into a verb, a device name and a notify flag, or into an error with a
 * default command. parseMciCommand() splits the text into words, takes the verb from the first and
 * the device from the second, then leaves the rest to the rules of that verb. The words are views
 * into the caller's text; only the device name is copied into the result.
 */
#include "platform/sound/MciCommand.h"

#include <algorithm>
#include <vector>

namespace platform {

namespace {

// There is no quoting: "open my song.mid type sequencer" has "song.mid" as its third word, where
// "type" is expected, and is refused.
std::vector<std::string_view> words(std::string_view text)
{
    std::vector<std::string_view> result;
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    std::size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && isBlank(text[pos]))
            ++pos;
        const std::size_t start = pos;
        while (pos < text.size() && !isBlank(text[pos]))
            ++pos;
        // Trailing blanks end the text without a word; an empty one would make "close a.mid " fail
        // for having a third word.
        if (pos > start)
            result.push_back(text.substr(start, pos - start));
    }
    return result;
}

// Only `word` is folded, and only its ASCII letters, so `keyword` must be given in lower case.
bool sameWord(std::string_view word, std::string_view keyword)
{
    return std::equal(word.begin(), word.end(), keyword.begin(), keyword.end(),
                      [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b; });
}

MciParseResult failure(MciError error)
{
    return {error, {}};
}

MciParseResult parseOpen(const std::vector<std::string_view> &w, MciParseResult result)
{
    if (w.size() < 3 || !sameWord(w[2], "type"))
        return failure(w.size() < 3 ? MciError::MissingParameter : MciError::UnrecognizedKeyword);
    if (w.size() < 4)
        return failure(MciError::MissingParameter);
    if (!sameWord(w[3], "sequencer"))
        return failure(MciError::UnsupportedDeviceType);
    if (w.size() > 4)
        return failure(MciError::UnrecognizedKeyword);
    return result;
}

MciParseResult parsePlay(const std::vector<std::string_view> &w, MciParseResult result)
{
    bool from = false;
    for (std::size_t i = 2; i < w.size(); ++i) {
        // A keyword given twice fails its own test and ends in the last branch: "play a.mid notify
        // notify" is refused.
        if (sameWord(w[i], "notify") && !result.command.notify) {
            result.command.notify = true;
        } else if (sameWord(w[i], "from") && !from) {
            from = true;
            // Steps onto the position word, which the loop's own ++i then passes. Both "0" and
            // "000" are accepted.
            if (++i == w.size())
                return failure(MciError::MissingParameter);
            // The device has no pause, so every play starts at the beginning: the only position.
            if (w[i].find_first_not_of('0') != std::string_view::npos)
                return failure(MciError::BadPosition);
        } else {
            return failure(MciError::UnrecognizedKeyword);
        }
    }
    return result;
}

} // namespace

MciParseResult parseMciCommand(std::string_view text)
{
    const std::vector<std::string_view> w = words(text);
    if (w.empty())
        return failure(MciError::UnknownCommand);
    MciParseResult result;
    if (sameWord(w[0], "open"))
        result.command.verb = MciCommand::Verb::Open;
    else if (sameWord(w[0], "play"))
        result.command.verb = MciCommand::Verb::Play;
    else if (sameWord(w[0], "close"))
        result.command.verb = MciCommand::Verb::Close;
    else
        return failure(MciError::UnknownCommand);
    if (w.size() < 2)
        return failure(MciError::MissingDeviceName);
    result.command.device = std::string(w[1]);
    switch (result.command.verb) {
    case MciCommand::Verb::Open:
        return parseOpen(w, result);
    case MciCommand::Verb::Play:
        return parsePlay(w, result);
    case MciCommand::Verb::Close:
        return w.size() > 2 ? failure(MciError::UnrecognizedKeyword) : result;
    }
    return failure(MciError::UnknownCommand);
}

} // namespace platform
