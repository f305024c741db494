// A save over an existing file, whatever bytes it holds, reads back as the design it wrote, and
// the lines it kept read back as they read before.
#include "DesignTestSupport.h"
#include "NamedRows.h"
#include "ProfileFile.h"

#include <gtest/gtest.h>

namespace {

// The first bytes of an existing design file: byte-order marks of every kind, alone, doubled
// and followed by bytes that are themselves a mark, and the bytes a reader could take for one
// or stumble on (NUL, a lone CR, invalid UTF-8).
struct ExistingStart
{
    const char *name;
    std::string bytes;
    bool utf16 = false; // what follows is in UTF-16LE
};

// What follows the start: an old title and a foreign section. Glued to the start, the title's
// heading is no heading when the start is not a byte-order mark the reader drops.
struct ExistingBody
{
    const char *name;
    std::string bytes;
};

const ExistingBody kBodies[] = {
    {"ascii", crlf({"[title]", "text=Foreign", "[mine]", "k=plain"})},
    {"utf8_foreign", crlf({"[title]", "text=Foreign", "[mine]", "k=caf\xC3\xA9"})},
    {"cp1252_foreign", crlf({"[title]", "text=Foreign", "[mine]", "k=caf\xE9"})},
    // Windows-1252 only because of the old title: without it the file is valid UTF-8.
    {"cp1252_title_utf8_foreign", crlf({"[title]", "text=caf\xE9", "[mine]", "k=caf\xC3\xA9"})},
    {"utf8_title_cp1252_foreign", crlf({"[title]", "text=caf\xC3\xA9", "[mine]", "k=caf\xE9"})},
};

// The designs saved over each file: ASCII, Latin (Windows-1252), beyond Latin (UTF-16), text
// whose Windows-1252 bytes are valid UTF-8, text that needs quotes, and none at all.
std::vector<DesignFields> savedDesigns()
{
    std::vector<DesignFields> designs;
    DesignFields d;
    designs.push_back(d);
    d.title = "Low";
    d.contents = {"Speed of Life", "Breaking Glass"};
    designs.push_back(d);
    d.title = "Caf\xC3\xA9 \xE2\x82\xAC"; // "Café €"
    d.contents = {"\xC3\xBC", "plain"};
    designs.push_back(d);
    d.title = "\xE3\x83\xAF\xE3\x83\xBC\xE3\x83\xAB\xE3\x83\x89";
    d.contents = {"\xF0\x9F\x8E\xB5 note", "\xEF\xBB\xBF"};
    designs.push_back(d);
    d.title = "\xC3\x83\xC2\xA9"; // "Ã©": its Windows-1252 bytes C3 A9 are "é" in UTF-8
    d.contents = {"\xC3\xBF\xC3\xBE", "\xC3\xAF\xC2\xBB\xC2\xBF"}; // "ÿþ", "ï»¿"
    designs.push_back(d);
    d.title = "  \"quoted\"  ";
    d.contents = {"'x'", "\t"};
    d.style(TextSlot::CaseContents).fontName = "DejaVu Sans";
    d.imagePlacement = ImagePlacement::Both;
    d.imagePath = "/tmp/p\xC3\xA9.bmp";
    designs.push_back(d);
    return designs;
}

class ExistingFileStarts : public testing::TestWithParam<ExistingStart>
{
};

TEST_P(ExistingFileStarts, SaveReadsBackAsTheDesignAndKeptLinesAsBefore)
{
    TempDir dir;
    const std::string file = dir.file("d.vnx");
    const std::vector<DesignFields> designs = savedDesigns();
    for (const ExistingBody &body : kBodies) {
        for (const bool ownLine : {true, false}) {
            std::string existing = GetParam().bytes;
            const std::string rest = (ownLine ? "\r\n" : "") + body.bytes;
            if (GetParam().utf16)
                appendUtf16Le(existing, rest, FileEncoding::Utf8);
            else
                existing += rest;
            for (std::size_t i = 0; i < designs.size(); ++i) {
                SCOPED_TRACE(std::string(body.name) + (ownLine ? " on its own line" : " glued")
                             + ", design " + std::to_string(i));
                writeBytes(file, existing);
                const std::optional<std::string> foreign
                    = ProfileFile::load(file).find("mine", "k");

                CaseDesign design;
                design.setFields(designs[i]);
                writeDesignFile(design, file);

                CaseDesign loaded;
                readDesignFile(loaded, file);
                EXPECT_TRUE(sameSavedFields(loaded.fields(), design.fields()))
                    << "title read back: " << testing::PrintToString(loaded.title())
                    << "\nfile: " << testing::PrintToString(readBytes(file));
                EXPECT_EQ(loaded.contents(), design.contents());
                EXPECT_EQ(ProfileFile::load(file).find("mine", "k"), foreign)
                    << "file: " << testing::PrintToString(readBytes(file));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    DesignFile, ExistingFileStarts,
    testing::Values(ExistingStart {"nothing", ""}, ExistingStart {"utf8_bom", "\xEF\xBB\xBF"},
                    ExistingStart {"utf8_bom_then_ff_fe", "\xEF\xBB\xBF\xFF\xFE"},
                    ExistingStart {"utf8_bom_then_fe_ff", "\xEF\xBB\xBF\xFE\xFF"},
                    ExistingStart {"utf8_bom_twice", "\xEF\xBB\xBF\xEF\xBB\xBF"},
                    ExistingStart {"utf8_bom_cut_short", "\xEF\xBB"},
                    ExistingStart {"utf16le_bom", "\xFF\xFE", true},
                    ExistingStart {"utf16le_bom_then_utf8_bom_as_latin",
                                   std::string("\xFF\xFE\xEF\x00\xBB\x00\xBF\x00", 8), true},
                    ExistingStart {"utf16le_bom_then_ff_fe_as_latin",
                                   std::string("\xFF\xFE\xFF\x00\xFE\x00", 6), true},
                    ExistingStart {"utf16le_bom_twice", "\xFF\xFE\xFF\xFE", true},
                    ExistingStart {"utf16le_bom_odd_byte", std::string("\xFF\xFEx", 3), true},
                    ExistingStart {"utf16le_bom_lone_surrogate", std::string("\xFF\xFE\x00\xD8", 4),
                                   true},
                    ExistingStart {"utf16le_bom_body_as_bytes", "\xFF\xFE"},
                    ExistingStart {"utf16be_bom", "\xFE\xFF"},
                    ExistingStart {"utf32le_bom", std::string("\xFF\xFE\x00\x00", 4)},
                    ExistingStart {"utf32be_bom", std::string("\x00\x00\xFE\xFF", 4)},
                    ExistingStart {"stray_ff_fe_after_text", "; \xFF\xFE"},
                    ExistingStart {"stray_fe_ff_after_text", "; \xFE\xFF"},
                    ExistingStart {"nul", std::string("\x00", 1)},
                    ExistingStart {"nul_after_utf8_bom", std::string("\xEF\xBB\xBF\x00", 4)},
                    ExistingStart {"lone_cr", "\r"},
                    ExistingStart {"lone_cr_after_utf8_bom", "\xEF\xBB\xBF\r"},
                    ExistingStart {"invalid_utf8_lead", "\xC3"},
                    ExistingStart {"invalid_utf8_after_bom", "\xEF\xBB\xBF\xC3("},
                    ExistingStart {"utf8_encoded_surrogate", "\xED\xA0\x80"},
                    ExistingStart {"latin_letter", "\xE9"}, ExistingStart {"ctrl_z", "\x1A"}));

} // namespace
