/*
 * Turns decoded CUE sheet text into the album's title and performer and a list of audio tracks,
 * each with its file and INDEX 01 start. TextLines gives the lines, wordsOf splits them, and the
 * upper-cased first word picks a branch of parseCueSheet. The track being read lives in local
 * state and is moved into the sheet by endTrack only when the next TRACK starts or the text ends,
 * so its INDEX 01 is checked first. A malformed FILE, TRACK or INDEX line throws CueParseError
 * with its line number.
 */
#include "CueSheet.h"

#include "TrackText.h"

#include <cctype>
#include <optional>
#include <string_view>

namespace {

constexpr long long kFramesPerSecond = 75;

std::string upper(std::string_view text)
{
    std::string result(text);
    for (char &c : result)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return result;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Splits a line into words; a word in double quotes may hold spaces.
std::vector<std::string> wordsOf(std::string_view line, int lineNumber)
{
    std::vector<std::string> words;
    std::size_t i = 0;
    while (true) {
        while (i < line.size() && isBlank(line[i]))
            ++i;
        if (i >= line.size())
            break;
        if (line[i] == '"') {
            const std::size_t end = line.find('"', i + 1);
            if (end == std::string_view::npos)
                throw CueParseError(lineNumber, "a quoted text has no closing quote");
            words.emplace_back(line.substr(i + 1, end - i - 1));
            // Parsing resumes right after the closing quote, so text glued to it, as in "a"b,
            // becomes a word of its own.
            i = end + 1;
            continue;
        }
        const std::size_t start = i;
        while (i < line.size() && !isBlank(line[i]))
            ++i;
        words.emplace_back(line.substr(start, i - start));
    }
    return words;
}

// A decimal field of one to three digits no greater than max; a sign, a space or a fourth digit
// gives nothing, so value cannot overflow.
std::optional<int> number(std::string_view text, int max)
{
    if (text.empty() || text.size() > 3)
        return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value > max)
        return std::nullopt;
    return value;
}

// "mm:ss:ff" to frames.
std::optional<long long> timeOf(std::string_view text)
{
    const std::size_t first = text.find(':');
    if (first == std::string_view::npos)
        return std::nullopt;
    const std::size_t second = text.find(':', first + 1);
    if (second == std::string_view::npos)
        return std::nullopt;
    const auto minutes = number(text.substr(0, first), 999);
    const auto seconds = number(text.substr(first + 1, second - first - 1), 59);
    const auto frames = number(text.substr(second + 1), kFramesPerSecond - 1);
    if (!minutes || !seconds || !frames)
        return std::nullopt;
    // For example "03:25:40" gives (3 * 60 + 25) * 75 + 40 = 15415 frames; minutes go up to 999
    // and frames up to 74.
    return (*minutes * 60LL + *seconds) * kFramesPerSecond + *frames;
}

// The rest of a line after its command: a quoted text, or the words as written.
std::string textArgument(const std::vector<std::string> &words)
{
    // Words are joined by single spaces, so TITLE Foo   Bar gives "Foo Bar", while a quoted
    // argument is one word and keeps its inner spaces.
    std::string text;
    for (std::size_t i = 1; i < words.size(); ++i) {
        if (i > 1)
            text += ' ';
        text += words[i];
    }
    return cleanTagText(text);
}

} // namespace

CueParseError::CueParseError(int line, const std::string &reason)
    : AppErrorOf("line " + std::to_string(line) + ": " + reason)
    , line_(line)
    , reason_(reason)
{
}

CueSheet parseCueSheet(const std::string &text, std::size_t maxTracks)
{
    CueSheet sheet;
    std::string currentFile;
    bool haveFile = false;
    bool inTrack = false;
    bool audioTrack = false;
    bool haveIndex = false;
    int trackLine = 0;
    CueTrack track;

    auto endTrack = [&]() {
        if (!inTrack)
            return;
        if (!haveIndex)
            throw CueParseError(trackLine,
                                "TRACK " + std::to_string(track.number) + " has no INDEX 01");
        // A track of another type, such as a data track, is still checked for INDEX 01 but left
        // out of the sheet.
        if (audioTrack)
            sheet.tracks.push_back(std::move(track));
        inTrack = false;
    };

    int lineNumber = 0;
    TextLines lines(text);
    std::string_view line;
    while (lines.next(line)) {
        // The bound is checked before each line, so the sheet returned holds more than maxTracks
        // tracks and skips the closing INDEX and empty-sheet checks.
        ++lineNumber;
        // Beyond the bound the sheet is refused: reading on would only cost memory.
        if (sheet.tracks.size() > maxTracks)
            return sheet;

        const std::vector<std::string> words = wordsOf(line, lineNumber);
        if (words.empty())
            continue;
        const std::string command = upper(words[0]);
        if (command == "FILE") {
            if (words.size() < 2 || words[1].empty())
                throw CueParseError(lineNumber, "FILE names no file");
            // FILE "name" TYPE; an unquoted name with spaces runs up to the type.
            currentFile = words[1];
            // For FILE My Song.wav WAVE this gives "My Song.wav"; with only FILE and a name, the
            // name stands alone.
            for (std::size_t i = 2; i + 1 < words.size(); ++i)
                currentFile += ' ' + words[i];
            haveFile = true;
        } else if (command == "TRACK") {
            if (!haveFile)
                throw CueParseError(lineNumber, "TRACK before any FILE");
            // Track numbers run 1 to 99, so "00" and "100" are refused.
            const auto trackNumber = words.size() >= 2 ? number(words[1], 99) : std::nullopt;
            if (!trackNumber || *trackNumber < 1)
                throw CueParseError(lineNumber, "TRACK number is not valid");
            endTrack();
            track = CueTrack {};
            track.number = *trackNumber;
            track.file = currentFile;
            inTrack = true;
            // A TRACK with no type counts as audio; any type other than AUDIO, in any case, is
            // dropped later by endTrack.
            audioTrack = words.size() < 3 || upper(words[2]) == "AUDIO";
            haveIndex = false;
            trackLine = lineNumber;
        } else if (command == "INDEX") {
            if (!inTrack)
                throw CueParseError(lineNumber, "INDEX outside a TRACK");
            const auto indexNumber = words.size() >= 2 ? number(words[1], 99) : std::nullopt;
            const auto frames = words.size() >= 3 ? timeOf(words[2]) : std::nullopt;
            if (!indexNumber || !frames)
                throw CueParseError(lineNumber, "INDEX is not of the form INDEX nn mm:ss:ff");
            // Other indexes, such as INDEX 00 for a pregap, are checked for form but otherwise
            // ignored.
            if (*indexNumber == 1) {
                // A track's pregap may lie at the end of the previous file: the track is in
                // the file that holds its INDEX 01.
                track.file = currentFile;
                track.startFrames = *frames;
                haveIndex = true;
            }
        } else if (command == "TITLE") {
            (inTrack ? track.title : sheet.title) = textArgument(words);
        } else if (command == "PERFORMER") {
            (inTrack ? track.performer : sheet.performer) = textArgument(words);
        }
    }
    endTrack();
    // A sheet of data tracks alone fails here, reported at its last line.
    if (sheet.tracks.empty())
        throw CueParseError(lineNumber, "the sheet has no audio track");
    return sheet;
}
