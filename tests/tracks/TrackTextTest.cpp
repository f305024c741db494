/*
 * Checks the text helpers for track lists, cue sheets and playlists by feeding them fixed inputs
 * and comparing the results. Most suites are value-parameterised: a plain case struct carries a
 * name, the inputs and the expected output. The name becomes the test's name through the lambda
 * closing each instantiation, and one TEST_P compares the result. The cases cover track-line
 * formatting and truncation, folded and cleaned tag text, decoding of sheet and m3u8 bytes, and
 * cue sheet errors with their line numbers. They also cover #EXTINF parsing, line splitting and
 * counting, playlist locations as paths, and the message for contents lines that will not print.
 */
#include "TrackText.h"

#include "CueSheet.h"
#include "NamedRows.h"
#include "Playlist.h"
#include "TrackImport.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

// One formatted-line case, where an empty lengthMs means the track has no known length, so no time
// is appended.
struct LineCase
{
    const char *name;
    int number;
    std::string title;
    std::optional<long long> lengthMs;
    std::string line;
};

// Builds the long titles by concatenation; for a multibyte piece such as "ü" the count is of
// pieces, not bytes, which the truncation cases rely on.
std::string repeated(const std::string &piece, std::size_t times)
{
    std::string text;
    for (std::size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

class TrackLineTest : public ::testing::TestWithParam<LineCase>
{
};

// Lengths are rounded to the nearest whole second: 59499 ms is 59.499 s and shows 0:59, while
// 59500 ms reaches 60 s and shows 1:00. From one hour on the form is h:mm:ss, so 3725000 ms = 3725
// s = 1 h 2 min 5 s shows 1:02:05.
TEST_P(TrackLineTest, NumberTitleTwoSpacesLength)
{
    const LineCase &c = GetParam();
    EXPECT_EQ(trackLine(c.number, c.title, c.lengthMs), c.line);
}

// Every long-title case lands on exactly 2047 characters, counted as characters, not bytes. "12. "
// (4) + 2036 + "…" (1) + "  3:45" (6) = 2047, and without a length "1. " (3) + 2043 + "…" = 2047.
// A line already 2047 long keeps its title whole with no ellipsis.
INSTANTIATE_TEST_SUITE_P(
    Lines, TrackLineTest,
    ::testing::Values(LineCase {"minutes_seconds", 3, "Song", 225000, "3. Song  3:45"},
                      LineCase {"zero", 1, "Gap", 0, "1. Gap  0:00"},
                      LineCase {"rounds_down_below_half", 1, "A", 59499, "1. A  0:59"},
                      LineCase {"rounds_up_from_half", 1, "A", 59500, "1. A  1:00"},
                      LineCase {"ten_minutes", 12, "Long", 600000, "12. Long  10:00"},
                      LineCase {"one_hour_as_h_mm_ss", 1, "Mix", 3600000, "1. Mix  1:00:00"},
                      LineCase {"hours_minutes_seconds", 2, "Mix", 3725000, "2. Mix  1:02:05"},
                      LineCase {"no_length_no_two_spaces", 4, "Stream", std::nullopt, "4. Stream"},
                      // A design file gives back 2047 characters of a line: a longer title is
                      // shortened so that the length at the end stays.
                      LineCase {"title_over_2047_characters_keeps_the_time", 12,
                                repeated("x", 3000), 225000,
                                "12. " + repeated("x", 2036) + "…  3:45"},
                      LineCase {"long_title_is_cut_between_characters", 1, repeated("ü", 2100),
                                225000, "1. " + repeated("ü", 2037) + "…  3:45"},
                      LineCase {"long_title_without_length", 1, repeated("x", 2100), std::nullopt,
                                "1. " + repeated("x", 2043) + "…"},
                      LineCase {"line_of_exactly_2047_characters_stays", 1, repeated("x", 2038),
                                225000, "1. " + repeated("x", 2038) + "  3:45"}),
    [](const auto &info) { return std::string(info.param.name); });

// Artists and albums are compared as folded text: one name in any letter case is one name.
TEST(TrackTextTest, FoldedTextIgnoresLetterCaseAndOuterSpaces)
{
    // The pairs cover accented Latin, Polish, Greek and Cyrillic capitals; the first pair also
    // carries outer spaces and mixed case.
    const std::vector<std::pair<std::string, std::string>> sameNames {
        {"The Band", " the BAND "}, {"ÉDITH PIAF", "édith piaf"},     {"ŁUKASZ ŻAK", "łukasz żak"},
        {"ΜΑΡΙΑ", "μαρια"},         {"МУМИЙ ТРОЛЛЬ", "мумий тролль"}, {"ЁЖ", "ёж"}};
    for (const auto &[a, b] : sameNames)
        EXPECT_EQ(foldedText(a), foldedText(b)) << a;
    // Folding keeps inner words, so a longer name never folds equal to a shorter one.
    EXPECT_NE(foldedText("Alpha"), foldedText("Alpha Beta"));
    // Symbols and ß come back unchanged: folding must not turn ß into two letters or touch
    // non-letters.
    EXPECT_EQ(foldedText("×÷ß"), "×÷ß");
}

TEST(TrackTextTest, TagTextLosesControlCharactersAndOuterSpaces)
{
    // Each newline or tab becomes a single space and the outer spaces go, so a text of only line
    // ends comes back empty.
    EXPECT_EQ(cleanTagText("  Two\nLines\tand tab  "), "Two Lines and tab");
    EXPECT_EQ(cleanTagText("\r\n"), "");
}

// One decode case: alwaysUtf8 picks the m3u8 path (decodeUtf8Text) instead of the sheet path
// (decodeSheetText), and text is the expected UTF-8 result.
struct DecodeCase
{
    const char *name;
    std::string bytes;
    bool alwaysUtf8;
    const char *text;
};

class DecodeTest : public ::testing::TestWithParam<DecodeCase>
{
};

// A sheet's bytes are read as UTF-8 when valid, else as Windows-1252, which the windows_1252 case
// expects to give "Café €". The m3u8 path never falls back; it puts the same three-byte
// replacement seen in its cases in place of each bad or cut sequence.
TEST_P(DecodeTest, Utf8WhenValidElseWindows1252)
{
    const DecodeCase &c = GetParam();
    EXPECT_EQ(c.alwaysUtf8 ? decodeUtf8Text(c.bytes) : decodeSheetText(c.bytes), c.text);
}

// The UTF-16 strings are built with explicit lengths because they hold zero bytes, which would end
// a plain C string early. A leading byte-order mark picks the byte order and steers the m3u8 path
// too, so UTF-16 is honoured where UTF-8 is otherwise forced. An unpaired surrogate and a lone
// trailing byte each become one replacement.
INSTANTIATE_TEST_SUITE_P(
    Encodings, DecodeTest,
    ::testing::Values(
        DecodeCase {"utf8", "Caf\xC3\xA9", false, "Café"},
        DecodeCase {"utf8_with_mark",
                    "\xEF\xBB\xBF"
                    "Caf\xC3\xA9",
                    false, "Café"},
        DecodeCase {"windows_1252", "Caf\xE9 \x80", false, "Café €"},
        DecodeCase {"m3u8_always_utf8", "Caf\xE9", true, "Caf\xEF\xBF\xBD"},
        DecodeCase {"m3u8_mark_dropped", "\xEF\xBB\xBFok", true, "ok"},
        DecodeCase {"m3u8_cut_sequence", "a\xC3", true, "a\xEF\xBF\xBD"},
        DecodeCase {"utf16_little_endian",
                    std::string("\xFF\xFE"
                                "C\0\xE9\0\xAC\x20",
                                8),
                    false, "Cé€"},
        DecodeCase {"utf16_big_endian", std::string("\xFE\xFF\0C\0\xE9\x20\xAC", 8), false, "Cé€"},
        DecodeCase {"utf16_surrogate_pair", std::string("\xFF\xFE\x3C\xD8\xB5\xDF", 6), false,
                    "\xF0\x9F\x8E\xB5"},
        DecodeCase {"utf16_unpaired_surrogate_and_odd_byte",
                    std::string("\xFF\xFE\x3C\xD8"
                                "a\0"
                                "b",
                                7),
                    false,
                    "\xEF\xBF\xBD"
                    "a\xEF\xBF\xBD"},
        DecodeCase {"m3u8_in_utf16_little_endian", std::string("\xFF\xFEo\0k\0", 6), true, "ok"}),
    [](const auto &info) { return std::string(info.param.name); });

// An error case: the sheet text and the 1-based line the parser's error must name.
struct CueErrorCase
{
    const char *name;
    const char *sheet;
    int line;
};

class CueErrorTest : public ::testing::TestWithParam<CueErrorCase>
{
};

// A sheet that parses fails the test outright; when the line differs the error's message is
// printed with the mismatch.
TEST_P(CueErrorTest, NamesTheLine)
{
    const CueErrorCase &c = GetParam();
    try {
        parseCueSheet(c.sheet);
        FAIL() << "parsed";
    } catch (const CueParseError &e) {
        EXPECT_EQ(e.line(), c.line) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, CueErrorTest,
    ::testing::Values(
        CueErrorCase {"track_before_file", "TITLE \"x\"\nTRACK 01 AUDIO\n", 2},
        CueErrorCase {"track_number_not_a_number", "FILE \"a.wav\" WAVE\nTRACK x AUDIO\n", 2},
        CueErrorCase {"index_seconds_over_59",
                      "FILE a.wav WAVE\nTRACK 01 AUDIO\nINDEX 01 00:60:00\n", 3},
        CueErrorCase {"index_frames_over_74",
                      "FILE a.wav WAVE\nTRACK 01 AUDIO\nINDEX 01 00:00:75\n", 3},
        CueErrorCase {"index_outside_track", "FILE a.wav WAVE\nINDEX 01 00:00:00\n", 2},
        CueErrorCase {"track_without_index_01",
                      "FILE a.wav WAVE\nTRACK 01 AUDIO\nINDEX 00 00:00:00\nTRACK 02 AUDIO\n"
                      "INDEX 01 00:01:00\n",
                      2},
        CueErrorCase {"unclosed_quote", "FILE a.wav WAVE\r\nTITLE \"open\r\n", 2},
        CueErrorCase {"cr_only_line_ends_count_lines",
                      "FILE a.wav WAVE\rTRACK 01 AUDIO\rINDEX 01 00:60:00\r", 3},
        CueErrorCase {"no_track_at_all", "REM nothing\nTITLE \"x\"\n", 3}),
    [](const auto &info) { return std::string(info.param.name); });

// Track 02 gets INDEX 00 in a.wav, but its INDEX 01 comes after FILE "b.wav", so it is counted as
// lying in b.wav.
TEST(CueSheetTest, TrackWhoseIndex01IsInTheNextFileLiesInThatFile)
{
    const CueSheet sheet = parseCueSheet("FILE \"a.wav\" WAVE\n"
                                         "TRACK 01 AUDIO\nINDEX 01 00:00:00\n"
                                         "TRACK 02 AUDIO\nINDEX 00 04:00:00\n"
                                         "FILE \"b.wav\" WAVE\nINDEX 01 00:00:00\n"
                                         "TRACK 03 MODE1/2352\nINDEX 01 01:00:00\n");
    ASSERT_EQ(sheet.tracks.size(), 2U); // the data track is no audio track
    EXPECT_EQ(sheet.tracks[0].file, "a.wav");
    EXPECT_EQ(sheet.tracks[1].file, "b.wav");
}

// Every cut of a valid sheet parses or fails with a line number; none crashes or hangs.
TEST(CueSheetTest, EveryTruncationEndsCleanly)
{
    // Starts with the same UTF-8 mark as the utf8_with_mark case and has indented lines and a
    // quoted name with a space. Cuts therefore fall inside the mark, quotes, keywords and index
    // times.
    const std::string sheet = "\xEF\xBB\xBFPERFORMER \"P\"\nTITLE \"T\"\nFILE \"f l.wav\" WAVE\n"
                              "  TRACK 01 AUDIO\n    TITLE \"One\"\n    INDEX 01 00:00:00\n"
                              "  TRACK 02 AUDIO\n    INDEX 01 03:10:42\n";
    // n runs up to and including the full size, so both the empty text and the whole sheet are
    // tried. A prefix that parses must hold at least one track, since a sheet without tracks is an
    // error.
    for (std::size_t n = 0; n <= sheet.size(); ++n) {
        try {
            const CueSheet parsed = parseCueSheet(sheet.substr(0, n));
            EXPECT_FALSE(parsed.tracks.empty());
        } catch (const CueParseError &e) {
            EXPECT_GE(e.line(), 1);
        }
    }
}

TEST(PlaylistTest, ExtinfGivesLengthAndTitleOfTheNextLocation)
{
    // Only location lines become entries; #EXTM3U, the EXTINF lines and "# comment" do not. An
    // EXTINF applies only to the next location, so b.mp3 has no info. The title is everything
    // after the first comma, keeping "A, B" whole, and attributes after the length are skipped.
    const auto entries
        = parsePlaylist("#EXTM3U\r\n#EXTINF:61 tvg-id=\"x\",A, B\r\n"
                        "a.mp3\r\n# comment\r\nb.mp3\n#EXTINF:-1,Live\nhttp://h/s\n");
    ASSERT_EQ(entries.size(), 3U);
    EXPECT_EQ(entries[0].location, "a.mp3");
    EXPECT_EQ(entries[0].lengthMs, 61000);
    EXPECT_EQ(entries[0].title, "A, B");
    EXPECT_FALSE(entries[1].hasInfo);
    EXPECT_TRUE(entries[2].hasInfo);
    // -1 marks a stream: the entry has info but no length.
    EXPECT_FALSE(entries[2].lengthMs);
}

struct ExtinfCase
{
    const char *name;
    const char *info; // after "#EXTINF:"
    std::optional<long long> lengthMs;
    const char *title;
};

class ExtinfTest : public ::testing::TestWithParam<ExtinfCase>
{
};

// Each case sits in a one-entry playlist so that only the EXTINF handling varies.
TEST_P(ExtinfTest, LengthOnlyInWholeSecondsUnderADay)
{
    const ExtinfCase &c = GetParam();
    const auto entries = parsePlaylist(std::string("#EXTINF:") + c.info + "\na.mp3\n");
    ASSERT_EQ(entries.size(), 1U);
    EXPECT_EQ(entries[0].lengthMs, c.lengthMs);
    EXPECT_EQ(entries[0].title, c.title);
}

// A length is kept only for plain decimal whole seconds from 1 to 86399, so 86399 gives 86399000
// ms. 86400, zero, signs, fractions, exponents, hex and a number too large to hold all give no
// length but keep the title. Without a comma the number is still read and the title is empty.
INSTANTIATE_TEST_SUITE_P(
    Lengths, ExtinfTest,
    ::testing::Values(ExtinfCase {"whole_seconds", "253,Song", 253000, "Song"},
                      ExtinfCase {"attributes_after_the_length", "253 tvg-id=\"x\",Song", 253000,
                                  "Song"},
                      ExtinfCase {"last_second_of_a_day", "86399,Song", 86399000, "Song"},
                      ExtinfCase {"a_whole_day", "86400,Song", std::nullopt, "Song"},
                      ExtinfCase {"huge", "99999999999999999999999,Song", std::nullopt, "Song"},
                      ExtinfCase {"fraction", "61.6,Song", std::nullopt, "Song"},
                      ExtinfCase {"exponent", "1e3,Song", std::nullopt, "Song"},
                      ExtinfCase {"hexadecimal", "0x10,Song", std::nullopt, "Song"},
                      ExtinfCase {"plus_sign", "+5,Song", std::nullopt, "Song"},
                      ExtinfCase {"minus_one", "-1,Live", std::nullopt, "Live"},
                      ExtinfCase {"zero", "0,Song", std::nullopt, "Song"},
                      ExtinfCase {"no_comma", "253", 253000, ""}),
    [](const auto &info) { return std::string(info.param.name); });

struct LineEndCase
{
    const char *name;
    std::string text;
    std::vector<std::string> lines;
};

class TextLinesTest : public ::testing::TestWithParam<LineEndCase>
{
};

TEST_P(TextLinesTest, EachKindOfLineEndEndsALine)
{
    const LineEndCase &c = GetParam();
    // TextLines hands out views into c.text, so the text must outlive them; each one is copied
    // into got at once.
    TextLines lines(c.text);
    std::vector<std::string> got;
    std::string_view line;
    // A line end at the very end still yields one more, empty line, and an empty text yields one
    // empty line.
    while (lines.next(line))
        got.emplace_back(line);
    EXPECT_EQ(got, c.lines);
    // A line end at the very end starts no line a person would count.
    const std::size_t counted = !c.text.empty() && (c.text.back() == '\n' || c.text.back() == '\r')
        ? got.size() - 1
        : got.size();
    // countTextLines drops that trailing empty line and counts 0 for empty text: "a\nb\n" splits
    // into 3 lines but counts 2.
    EXPECT_EQ(countTextLines(c.text, 100), c.text.empty() ? 0 : counted);
}

INSTANTIATE_TEST_SUITE_P(Ends, TextLinesTest,
                         ::testing::Values(LineEndCase {"lf", "a\nb\n", {"a", "b", ""}},
                                           LineEndCase {"crlf", "a\r\nb", {"a", "b"}},
                                           LineEndCase {"cr_only", "a\rb\rc", {"a", "b", "c"}},
                                           LineEndCase {
                                               "mixed", "a\r\rb\n\r\nc", {"a", "", "b", "", "c"}},
                                           LineEndCase {"cr_at_the_end", "a\r", {"a", ""}},
                                           LineEndCase {"empty", "", {""}}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(TextLinesTest, CountStopsPastTheLimit)
{
    // The count stops one past the limit: 1000 CR-only line ends with limit 10 give 11, enough to
    // tell that the limit was passed.
    EXPECT_EQ(countTextLines(std::string(1000, '\r'), 10), 11U);
    // Three lines at a limit of 3 do not pass it, so the exact count comes back.
    EXPECT_EQ(countTextLines("a\nb\nc", 3), 3U);
}

TEST(PlaylistTest, LocationsAsLocalPaths)
{
    // file URLs are percent-decoded to a path, and only an empty host or localhost is accepted.
    // Any other host or scheme gives an empty path, while Windows and relative paths pass through
    // unchanged.
    EXPECT_EQ(playlistLocationPath("file:///music/A%20B.flac"), "/music/A B.flac");
    EXPECT_EQ(playlistLocationPath("file://localhost/m.flac"), "/m.flac");
    EXPECT_EQ(playlistLocationPath("file://server/m.flac"), "");
    EXPECT_EQ(playlistLocationPath("https://radio/live"), "");
    EXPECT_EQ(playlistLocationPath("C:\\Music\\a.mp3"), "C:\\Music\\a.mp3");
    EXPECT_EQ(playlistLocationPath("sub/a.mp3"), "sub/a.mp3");
}

struct LeftOutCase
{
    const char *name;
    int folder;
    int caseLines;
    const char *message;
};

class LinesLeftOutTest : public ::testing::TestWithParam<LeftOutCase>
{
};

TEST_P(LinesLeftOutTest, Message)
{
    const LeftOutCase &c = GetParam();
    // folder and caseLines are the numbers of contents lines left out of the folder and of the
    // case paper.
    EXPECT_EQ(linesLeftOutMessage(c.folder, c.caseLines), c.message);
}

// Zero on both gives no message, and equal counts merge into one sentence about the full boxes,
// with "line" singular for 1. Otherwise only the places with lines left out are named, folder
// first.
INSTANTIATE_TEST_SUITE_P(
    Counts, LinesLeftOutTest,
    ::testing::Values(
        LeftOutCase {"all_print", 0, 0, ""},
        LeftOutCase {"both_boxes_alike", 3, 3,
                     "3 lines of the contents will not print: the contents boxes are full."},
        LeftOutCase {"one_line", 1, 1,
                     "1 line of the contents will not print: the contents boxes are full."},
        LeftOutCase {"folder_only", 20, 0,
                     "20 lines of the contents will not print on the folder."},
        LeftOutCase {"case_only", 0, 2,
                     "2 lines of the contents will not print on the case paper."},
        LeftOutCase {"both_differ", 20, 2,
                     "20 lines of the contents will not print on the folder, 2 on the case "
                     "paper."}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
