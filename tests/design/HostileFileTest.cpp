/*
 * Feeds the design loader truncated, random, oversized and pathological files and checks that each
 * one either loads or throws EConvertError or EFileError. Files are written into a TempDir and
 * read back through readDesignFile, or through ProfileFile::load with a ProfileLimits. A refused
 * load must leave the CaseDesign as it was, and a refused save must leave the old file's bytes in
 * place. The shape table divides the real bounds and the file sizes by the same kScale, so the
 * same floods of lines and sections stay quick while still crossing their bounds.
 */
#include "../support/DesignChanges.h"
#include "DesignTestSupport.h"
#include "NamedRows.h"
#include "ProfileFile.h"

#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <unistd.h>

namespace {

// A load either succeeds or fails with one of the program's own errors; nothing else.
void expectCleanLoad(const std::string &bytes)
{
    // Each input gets a fresh design and chooser, so no state carries from one input to the next;
    // any other exception type escapes and fails the test.
    CaseDesign design;
    FakeImageChooser chooser;
    try {
        readDesignProfile(design, ProfileFile::parse(bytes), &chooser);
    } catch (const EConvertError &) {
    } catch (const EFileError &) {
    }
}

TEST(HostileFile, EveryTruncationLoadsCleanly)
{
    TempDir dir;
    CaseDesign full;
    full.takeTitle("\xE6\x9D\xB1\xE4\xBA\xAC"); // a UTF-16 file, so truncations split characters
    full.takeContents({"one", "  two  ", "\"three\""});
    // The image placement and path put image keys into the saved file as well, so the truncations
    // also cut through those lines.
    changeFields(full, [&](DesignFields &f) { f.imagePlacement = ImagePlacement::Both; });
    full.setImagePath("/pics/a.bmp");
    writeDesignFile(full, dir.file("utf16.vnx"));

    // Each prefix from zero bytes to the whole file is loaded: an N-byte file gives N + 1 loads,
    // the empty file and the complete one included.
    for (const std::string &source : {dataFile("two-lines.vnx"), dir.file("utf16.vnx")}) {
        const std::string bytes = readBytes(source);
        for (std::size_t length = 0; length <= bytes.size(); ++length)
            expectCleanLoad(bytes.substr(0, length));
    }
}

TEST(HostileFile, GarbageLoadsCleanly)
{
    // A fixed seed of 7 makes every run produce the same 200 inputs, so a failure can be
    // reproduced.
    std::mt19937 random(7);
    // A NUL in a literal would end it there: the alphabet is built with its length.
    static constexpr char kAlphabet[] = "[]=;\"' \t\r\n\x1A\0$x0123456789-+abcontflgsidmpwz";
    const std::string alphabet(kAlphabet, sizeof kAlphabet - 1);
    for (int round = 0; round < 200; ++round) {
        std::string bytes;
        // Sizes run from 0 to 1999 bytes, so the empty input is among them.
        const std::size_t size = random() % 2000;
        for (std::size_t i = 0; i < size; ++i) {
            // Odd rounds take any byte value; even rounds draw only from the alphabet of
            // characters the parser reacts to.
            bytes += round % 2 ? static_cast<char>(random()) : alphabet[random() % alphabet.size()];
        }
        // Rounds 0, 4, 8 and so on are even, so their alphabet garbage starts with FF FE, the
        // UTF-16LE byte-order mark, and the UTF-16 reading path is exercised too.
        if (round % 4 == 0)
            bytes.insert(0, "\xFF\xFE");
        expectCleanLoad(bytes);
    }
}

TEST(HostileFile, FiftyMegabyteLineIsCut)
{
    TempDir dir;
    writeBytes(dir.file("long.vnx"),
               "[title]\r\ntext=" + std::string(std::size_t {50} * 1024 * 1024, 'w')
                   + "\r\n[cont]\r\nno=1\r\n1=x\r\n");
    CaseDesign design;
    readDesignFile(design, dir.file("long.vnx"));
    // The title is cut to 2047 characters and the contents after the long line still load, so
    // reading resumes at the next line end after the cut.
    EXPECT_EQ(design.title(), std::string(2047, 'w'));
    EXPECT_EQ(design.contents(), std::vector<std::string> {"x"});
}

// The 100000 foreign sections stay under the real bound of 262144 sections named further down, so
// the file loads.
TEST(HostileFile, HundredThousandSectionsLoadAndSave)
{
    TempDir dir;
    std::string bytes;
    for (int i = 0; i < 100000; ++i)
        bytes += "[s" + std::to_string(i) + "]\r\nk=v\r\n";
    bytes += "[cont]\r\nno=1\r\n1=found\r\n";
    writeBytes(dir.file("many.vnx"), bytes);
    CaseDesign design;
    readDesignFile(design, dir.file("many.vnx"));
    EXPECT_EQ(design.contents(), std::vector<std::string> {"found"});
    writeDesignFile(design, dir.file("many.vnx"));
    // The expected count is the 100000 foreign sections plus 8, so a save keeps every foreign
    // section next to the design's own.
    EXPECT_EQ(ProfileFile::load(dir.file("many.vnx")).sectionCount(), 100000u + 8u);
}

// The shapes of file that once took the machine: each is refused at the first line or section
// beyond its bound, before it costs more than the bound allows, and a file within the bounds
// loads. The benchmark bench/hostile_files.sh loads the full-size files (250 MB) with the real
// bounds; here the same shapes are 64 times smaller, and so are the bounds.
constexpr std::size_t kScale = 64;
// Each bound divided by 64; the refusal messages below show the results: 65536 lines and 4096
// sections, against the real 4194304 lines and 262144 sections.
const ProfileLimits kScaled {ProfileLimits {}.fileBytes / kScale, ProfileLimits {}.lines / kScale,
                             ProfileLimits {}.sections / kScale};
// 250 MiB, the size of the full files. Divided by kScale it gives 4096000 bytes; as blank lines
// that is 4096000 lines, far beyond the scaled bound of 65536.
constexpr std::size_t kQuarterGigabyte = std::size_t {250} * 1024 * 1024;

std::string repeated(std::string_view piece, std::size_t count)
{
    std::string bytes;
    // A single reservation, because the pieces here add up to megabytes.
    bytes.reserve(piece.size() * count);
    for (std::size_t i = 0; i < count; ++i)
        bytes += piece;
    return bytes;
}

// count lines, each from the number 0 to count - 1, after a first line.
std::string numbered(std::string_view first, std::size_t count,
                     const std::function<std::string(std::size_t)> &line)
{
    std::string bytes(first);
    for (std::size_t i = 0; i < count; ++i)
        bytes += line(i);
    return bytes;
}

// Each byte is a line end, so this gives count empty lines in count bytes.
std::string blankLines(std::size_t count)
{
    return std::string(count, '\n');
}

std::string aLines(std::size_t count)
{
    // Four bytes a line, each line a heading with the same name, so count lines are also count
    // sections.
    return repeated("[a]\n", count);
}

std::string uniqueSections(std::size_t count)
{
    return numbered("", count, [](std::size_t i) {
        std::string number = std::to_string(i);
        // The eight-digit zero padding gives every line the same 12 bytes, so a size divided by 12
        // gives the line count: 250 MiB / 64 / 12 = 341333 sections.
        return "[s" + std::string(8 - number.size(), '0') + number + "]\n"; // 12 bytes a line
    });
}

std::string keysInTitle(std::size_t count)
{
    return numbered("[title]\n", count, [](std::size_t i) {
        std::string number = std::to_string(i);
        // Keys under one [title] heading, padded like the section names to 12 bytes a line.
        return "k" + std::string(8 - number.size(), '0') + number + "=v\n"; // 12 bytes a line
    });
}

// A design as the program writes it, with count contents lines.
std::string designWithLines(std::size_t count)
{
    std::string bytes = "[title]\r\ntext=Album\r\n[cont]\r\nno=" + std::to_string(count) + "\r\n";
    for (std::size_t i = 1; i <= count; ++i)
        bytes += std::to_string(i) + "=Track " + std::to_string(i) + " - A Song  4:05\r\n";
    return bytes + "[backg]\r\nfold=clWhite\r\n";
}

struct ShapeCase
{
    const char *name;
    std::function<std::string()> bytes;
    ProfileLimits limits;
    std::string refusal; // the end of the error message; empty: the file loads
};

class HostileShapes : public testing::TestWithParam<ShapeCase>
{
};

TEST_P(HostileShapes, LoadOrClearRefusal)
{
    const ShapeCase &c = GetParam();
    TempDir dir;
    const std::string file = dir.file("shape.vnx");
    writeBytes(file, c.bytes());
    CaseDesign design;
    // A title set before the load, so that a refused load can be shown to have changed nothing.
    design.takeTitle("before");
    try {
        readDesignProfile(design, ProfileFile::load(file, c.limits));
        // A file that should have been refused but loaded fails here with the word "loaded".
        EXPECT_EQ(c.refusal, "") << "loaded";
    } catch (const EFileError &e) {
        // The refusal is expected to be the whole message: "Unable to read ", the path, then the
        // bound it crossed.
        EXPECT_EQ(std::string(e.what()), "Unable to read " + file + ": " + c.refusal);
        EXPECT_EQ(design.title(), "before");
    }
}

INSTANTIATE_TEST_SUITE_P(
    HostileFile, HostileShapes,
    testing::Values(
        ShapeCase {"blank_lines", [] { return blankLines(kQuarterGigabyte / kScale); }, kScaled,
                   "a design file holds at most 65536 lines"},
        ShapeCase {"a_lines", [] { return aLines(kQuarterGigabyte / kScale / 4); }, kScaled,
                   "a design file holds at most 65536 lines"},
        ShapeCase {"unique_section_names",
                   [] { return uniqueSections(kQuarterGigabyte / kScale / 12); }, kScaled,
                   "a design file holds at most 65536 lines"},
        ShapeCase {"twenty_million_keys_in_one_section",
                   [] { return keysInTitle(20000000 / kScale); }, kScaled,
                   "a design file holds at most 65536 lines"},
        ShapeCase {"larger_than_the_file_bound",
                   [] { return "[title]\ntext=" + std::string(kScaled.fileBytes, 'x'); }, kScaled,
                   "a design file holds at most 4 MB"},
        ShapeCase {"most_lines", [] { return blankLines(kScaled.lines); }, kScaled, ""},
        ShapeCase {"one_line_too_many", [] { return blankLines(kScaled.lines + 1); }, kScaled,
                   "a design file holds at most 65536 lines"},
        ShapeCase {"last_line_without_line_end", [] { return blankLines(kScaled.lines) + "k=v"; },
                   kScaled, "a design file holds at most 65536 lines"},
        ShapeCase {"most_sections", [] { return aLines(kScaled.sections); }, kScaled, ""},
        ShapeCase {"one_section_too_many", [] { return aLines(kScaled.sections + 1); }, kScaled,
                   "a design file holds at most 4096 sections"},
        ShapeCase {"unique_section_names_within_the_line_bound",
                   [] { return uniqueSections(kScaled.sections + 1); }, kScaled,
                   "a design file holds at most 4096 sections"},
        ShapeCase {"utf16_blank_lines",
                   [] { return "\xFF\xFE" + repeated(std::string("\n\0", 2), kScaled.lines + 1); },
                   kScaled, "a design file holds at most 65536 lines"},
        // U+0A0A is the bytes 0A 0A in UTF-16LE: no line end.
        ShapeCase {"utf16_bytes_that_look_like_line_ends",
                   [] {
                       // Ten bytes, given with a length because the units hold NULs: the mark and
                       // the four units of "[a]\n". Each 0A 0A pair after them is one unit, so the
                       // line runs on without a break.
                       return std::string("\xFF\xFE[\0a\0]\0\n\0", 10)
                           + repeated("\x0A\x0A", kScaled.lines);
                   },
                   kScaled, ""},
        ShapeCase {"most_keys_in_one_section", [] { return keysInTitle(kScaled.lines - 1); },
                   kScaled, ""},
        ShapeCase {"design_with_the_most_contents_lines",
                   [] { return designWithLines(kMaxContentsLines / kScale); }, kScaled, ""},
        // The real bounds, on files that are small for all their lines or sections.
        ShapeCase {"blank_lines_beyond_the_real_bound",
                   [] { return blankLines(ProfileLimits {}.lines + 1); }, ProfileLimits {},
                   "a design file holds at most 4194304 lines"},
        ShapeCase {"a_lines_beyond_the_real_bound",
                   [] { return aLines(ProfileLimits {}.sections + 1); }, ProfileLimits {},
                   "a design file holds at most 262144 sections"}),
    [](const testing::TestParamInfo<ShapeCase> &info) { return std::string(info.param.name); });

// A save whose file could not be loaded again is refused before anything is written.
TEST(HostileFile, SaveBeyondTheBoundsIsRefused)
{
    TempDir dir;
    const std::string file = dir.file("d.vnx");
    // The old file is 20 lines short of the real bound of 4194304 lines; 50 contents lines added
    // by the save carry it past the bound.
    const std::string old = blankLines(ProfileLimits {}.lines - 20) + "[keep]\nk=v\n";
    writeBytes(file, old);
    CaseDesign design;
    design.takeContents(std::vector<std::string>(50, "line"));
    try {
        writeDesignFile(design, file);
        FAIL() << "saved";
    } catch (const EFileError &e) {
        EXPECT_EQ(std::string(e.what()),
                  "Unable to write to " + file + ": a design file holds at most 4194304 lines");
    }
    // The refused save left the file byte for byte as it was.
    EXPECT_EQ(readBytes(file), old);

    // A profile with the scaled bounds, given a title exactly fileBytes long, so the whole file is
    // larger than its 4 MB bound; commit refuses it and must not create the new file.
    ProfileFile profile = ProfileFile::parse("", kScaled);
    design.takeTitle(std::string(kScaled.fileBytes, 'x'));
    writeDesignProfile(design, profile);
    try {
        profile.commit(dir.file("new.vnx"));
        FAIL() << "saved";
    } catch (const EFileError &e) {
        EXPECT_EQ(std::string(e.what()),
                  "Unable to write to " + dir.file("new.vnx")
                      + ": a design file holds at most 4 MB");
    }
    EXPECT_FALSE(std::filesystem::exists(dir.file("new.vnx")));
}

TEST(HostileFile, HugeContentsCountFailsAtOnce)
{
    TempDir dir;
    // A contents count of 2147483647 must fail with EFileError rather than try to read that many
    // lines.
    writeBytes(dir.file("count.vnx"), crlf({"[cont]", "no=2147483647"}));
    CaseDesign design;
    EXPECT_THROW(readDesignFile(design, dir.file("count.vnx")), EFileError);
}

TEST(HostileFile, OversizedFileIsRefusedUnread)
{
    TempDir dir;
    writeBytes(dir.file("big.vnx"), "");
    // Sparse: no disk space is used, and the size check must come before any reading.
    ASSERT_EQ(truncate(dir.file("big.vnx").c_str(), ProfileFile::kMaxFileBytes + 1), 0);
    CaseDesign design;
    design.takeTitle("kept");
    EXPECT_THROW(readDesignFile(design, dir.file("big.vnx")), EFileError);
    // The refused load left the title that was set before it.
    EXPECT_EQ(design.title(), "kept");
}

} // namespace
