/*
 * Tests ProfileFile, the INI-style reader and writer under the design file. A profile is parsed
 * from bytes or loaded from a path, and readString looks up a value by section and key with a
 * default. writeString, eraseKey and eraseSection edit the lines in place, and toBytes or commit
 * write the result out. Reads fold ASCII case, trim blanks and one pair of matching quotes, cut
 * values to 2047 characters and accept Windows-1252, UTF-8 with or without a mark, and UTF-16LE.
 * Writes keep untouched lines byte for byte. They choose Windows-1252 when all the text fits it
 * and cannot be misread as UTF-8, and UTF-16LE with a mark otherwise.
 */
#include "ProfileFile.h"

#include "DesignTestSupport.h"
#include "NamedRows.h"

#include <gtest/gtest.h>

namespace {

struct ReadCase
{
    const char *name;
    std::string file;
    const char *section;
    const char *key;
    const char *expected;
};

class ProfileReadCases : public testing::TestWithParam<ReadCase>
{
};

TEST_P(ProfileReadCases, ValueOrDefault)
{
    const ReadCase &c = GetParam();
    const ProfileFile profile = ProfileFile::parse(c.file);
    // "<default>" tells a missing key apart from a key whose value is empty.
    EXPECT_EQ(profile.readString(c.section, c.key, "<default>"), c.expected);
}

// 2047 characters, the longest value a read returns.
const std::string kLong2047(2047, 'x');

// Some cases hold NULs, so their strings are built with explicit lengths (12, 11 and 22 bytes). A
// NUL ends the line, so in "k\0=v" no "=" is seen and there is no key. In first_section_wins a
// second heading of the same name adds nothing, so the j under [A] is not found.
INSTANTIATE_TEST_SUITE_P(
    ProfileFile, ProfileReadCases,
    testing::Values(
        ReadCase {"plain", "[a]\r\nk=v\r\n", "a", "k", "v"},
        ReadCase {"lf_line_ends", "[a]\nk=v\n", "a", "k", "v"},
        ReadCase {"cr_line_ends", "[a]\rk=v\r", "a", "k", "v"},
        ReadCase {"no_final_line_end", "[a]\r\nk=v", "a", "k", "v"},
        ReadCase {"section_case", "[Cont]\r\nk=v\r\n", "cONT", "k", "v"},
        ReadCase {"key_case", "[a]\r\nText=v\r\n", "a", "tEXT", "v"},
        ReadCase {"missing_section", "[a]\r\nk=v\r\n", "b", "k", "<default>"},
        ReadCase {"missing_key", "[a]\r\nk=v\r\n", "a", "j", "<default>"},
        ReadCase {"empty_file", "", "a", "k", "<default>"},
        ReadCase {"empty_value_is_not_default", "[a]\r\nk=\r\n", "a", "k", ""},
        ReadCase {"blanks_around_everything", "  [ a ] \r\n\t k \t=  v w \x0B\r\n", "a", "k",
                  "v w"},
        ReadCase {"eof_char_trimmed", "[a]\r\nk=v\x1A", "a", "k", "v"},
        ReadCase {"split_at_first_equals", "[a]\r\na = b = c\r\n", "a", "a", "b = c"},
        ReadCase {"double_quotes_removed", "[a]\r\nk=\"  v  \"\r\n", "a", "k", "  v  "},
        ReadCase {"single_quotes_removed", "[a]\r\nk='v'\r\n", "a", "k", "v"},
        ReadCase {"inner_quote_kept", "[a]\r\nk=\"a\"b\"\r\n", "a", "k", "a\"b"},
        ReadCase {"unmatched_quote_kept", "[a]\r\nk=\"abc\r\n", "a", "k", "\"abc"},
        ReadCase {"mixed_quotes_kept", "[a]\r\nk=\"abc'\r\n", "a", "k", "\"abc'"},
        ReadCase {"lone_quote_kept", "[a]\r\nk=\"\r\n", "a", "k", "\""},
        ReadCase {"pair_of_quotes_is_empty", "[a]\r\nk=\"\"\r\n", "a", "k", ""},
        ReadCase {"only_one_pair_removed", "[a]\r\nk=\"\"v\"\"\r\n", "a", "k", "\"v\""},
        ReadCase {"first_section_wins", "[a]\r\nk=1\r\n[A]\r\nk=2\r\nj=3\r\n", "a", "j",
                  "<default>"},
        ReadCase {"first_key_wins", "[a]\r\nk=1\r\nK=2\r\n", "a", "k", "1"},
        ReadCase {"first_number_key_wins", "[a]\r\n1=x\r\n1=y\r\n", "a", "1", "x"},
        ReadCase {"number_spellings_are_other_keys", "[a]\r\n01=x\r\n1=y\r\n", "a", "01", "x"},
        ReadCase {"number_without_leading_zero", "[a]\r\n01=x\r\n1=y\r\n", "a", "1", "y"},
        ReadCase {"number_with_blanks", "[a]\r\n  7 =x\r\n", "a", "7", "x"},
        ReadCase {"far_number_key", "[a]\r\n1=x\r\n2000000=y\r\n", "a", "2000000", "y"},
        ReadCase {"number_beyond_dense_table", "[a]\r\n99999999=y\r\n", "a", "99999999", "y"},
        ReadCase {"before_first_section_not_found", "k=v\r\n[a]\r\n", "", "k", "<default>"},
        ReadCase {"comment_is_no_key", "[a]\r\n;k=v\r\n", "a", ";k", "<default>"},
        ReadCase {"line_without_equals_is_no_key", "[a]\r\nk\r\n", "a", "k", "<default>"},
        ReadCase {"blank_lines_skipped", "\r\n\r\n[a]\r\n\r\n\r\nk=v\r\n", "a", "k", "v"},
        ReadCase {"text_after_heading_ignored", "[a] junk\r\nk=v\r\n", "a", "k", "v"},
        ReadCase {"heading_without_bracket", "[a\r\nk=v\r\n", "a", "k", "v"},
        ReadCase {"nul_ends_the_line", std::string("[a]\r\nk=v\0w\r\n", 12), "a", "k", "v"},
        ReadCase {"nul_before_equals", std::string("[a]\r\nk\0=v\r\n", 11), "a", "k", "<default>"},
        ReadCase {"cut_to_2047", "[a]\r\nk=" + kLong2047 + "yyy\r\n", "a", "k", kLong2047.c_str()},
        ReadCase {"windows_1252", "[a]\r\nk=caf\xE9 \x80\r\n", "a", "k",
                  "caf\xC3\xA9 \xE2\x82\xAC"},
        ReadCase {"windows_1252_names", "[caf\xE9]\r\nn\xC9=v\r\n", "CAF\xC3\xA9", "n\xC3\x89",
                  "v"},
        ReadCase {"windows_1252_cut_to_2047_characters",
                  "[a]\r\nk=\"" + std::string(2100, '\xE9') + "\"\r\n", "a", "k",
                  [] {
                      // Static, because the case keeps only the c_str pointer and it must stay
                      // valid after the lambda returns. The 2100 bytes E9 in Windows-1252 become
                      // two UTF-8 bytes each and are cut at 2047 characters, which is 4094 bytes.
                      static std::string cut;
                      for (int i = 0; i < 2047; ++i)
                          cut += "\xC3\xA9";
                      return cut.c_str();
                  }()},
        ReadCase {"utf8_with_mark_and_stray_byte", "\xEF\xBB\xBF[a]\r\nk=\xE2\x82\xAC\xE9\r\n", "a",
                  "k", "\xE2\x82\xAC\xC3\xA9"},
        ReadCase {"utf8_without_mark", "[a]\r\nk=caf\xC3\xA9\r\n", "a", "k", "caf\xC3\xA9"},
        ReadCase {"utf8_with_mark", "\xEF\xBB\xBF[a]\r\nk=\xE2\x82\xAC\r\n", "a", "k",
                  "\xE2\x82\xAC"},
        ReadCase {"utf16le_with_mark",
                  std::string("\xFF\xFE[\0a\0]\0\r\0\n\0k\0=\0\xAC\x20\r\0\n\0", 22), "a", "k",
                  "\xE2\x82\xAC"}),
    [](const testing::TestParamInfo<ReadCase> &info) { return std::string(info.param.name); });

TEST(ProfileFile, CutCountsCharactersNotBytes)
{
    std::string value;
    for (int i = 0; i < 2100; ++i)
        value += "\xC3\xA9"; // é
    const ProfileFile profile = ProfileFile::parse("[a]\r\nk=" + value + "\r\n");
    const std::string read = profile.readString("a", "k", "");
    // 2100 two-byte characters are cut after kMaxValueChars characters, which is twice that many
    // bytes, never in the middle of a character.
    EXPECT_EQ(read, value.substr(0, 2 * ProfileFile::kMaxValueChars));
}

// A file in UTF-16LE with its byte-order mark; the text is given in UTF-16 code units.
std::string utf16File(std::u16string_view text)
{
    // The UTF-16LE byte-order mark; then each unit is written low byte first. Characters outside
    // the BMP must already be given as surrogate pairs.
    std::string bytes = "\xFF\xFE";
    for (char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

// As the value of a write: the key is erased instead.
const std::string kEraseKey = "\x01erase";

struct WriteCase
{
    const char *name;
    std::string before;
    // section, key, value; key "" erases the section, value kEraseKey the key
    std::vector<std::array<std::string, 3>> writes;
    std::string after;
};

class ProfileWriteCases : public testing::TestWithParam<WriteCase>
{
};

TEST_P(ProfileWriteCases, BytesAfterTheWrites)
{
    const WriteCase &c = GetParam();
    // The writes run in order on one profile, so each sees what the ones before it changed.
    ProfileFile profile = ProfileFile::parse(c.before);
    for (const auto &[section, key, value] : c.writes) {
        if (key.empty())
            profile.eraseSection(section);
        else if (value == kEraseKey)
            profile.eraseKey(section, key);
        else
            profile.writeString(section, key, value);
    }
    // The whole file is compared, line ends and encoding included.
    EXPECT_EQ(profile.toBytes(), c.after);
}

// Replacing a key keeps the line where it stands and the key's spelling, but drops the blanks. A
// new key goes after the section's last key line, ahead of blank and comment lines, and a new
// section goes at the end; an unterminated last line gets a line end first. Erasing a section
// takes every section of that name, so the later write creates [a] again at the end. Erasing a key
// takes every line of it, but only in the first section of its name. In a value "\r\n" becomes two
// blanks and "\n" one.
INSTANTIATE_TEST_SUITE_P(
    ProfileFile, ProfileWriteCases,
    testing::Values(
        WriteCase {
            "new_file", "", {{"a", "k", "v"}, {"b", "k", ""}}, "[a]\r\nk=v\r\n[b]\r\nk=\r\n"},
        WriteCase {"replace_where_it_stands_keeping_spelling",
                   "[a]\r\n KEY = old \r\nz=1\r\n",
                   {{"A", "key", "new"}},
                   "[a]\r\nKEY=new\r\nz=1\r\n"},
        WriteCase {"new_key_after_last_key_line",
                   "[a]\r\nk=1\r\n\r\n;note\r\n[b]\r\n",
                   {{"a", "j", "2"}},
                   "[a]\r\nk=1\r\nj=2\r\n\r\n;note\r\n[b]\r\n"},
        WriteCase {"new_key_in_empty_section",
                   "[a]\r\n;note\r\n",
                   {{"a", "j", "2"}},
                   "[a]\r\nj=2\r\n;note\r\n"},
        WriteCase {
            "new_section_at_end", "[a]\r\nk=1", {{"b", "j", "2"}}, "[a]\r\nk=1\r\n[b]\r\nj=2\r\n"},
        WriteCase {"new_key_after_unterminated_last_line",
                   "[a]\r\nk=1",
                   {{"a", "j", "2"}},
                   "[a]\r\nk=1\r\nj=2\r\n"},
        WriteCase {"foreign_lines_kept_byte_for_byte",
                   "; mine\n[x]\nfoo = bar\n\n[a]\rk=1\r",
                   {{"a", "k", "2"}},
                   "; mine\n[x]\nfoo = bar\n\n[a]\rk=2\r"},
        WriteCase {"first_key_of_duplicates_updated",
                   "[a]\r\nk=1\r\nk=2\r\n",
                   {{"a", "k", "3"}},
                   "[a]\r\nk=3\r\nk=2\r\n"},
        WriteCase {"erase_removes_heading_and_keys",
                   "[a]\r\nk=1\r\n[b]\r\nj=2\r\n",
                   {{"a", "", ""}},
                   "[b]\r\nj=2\r\n"},
        WriteCase {"erase_removes_duplicate_sections",
                   "[a]\r\nk=1\r\n[b]\r\n[A]\r\nk=2\r\n",
                   {{"a", "", ""}, {"a", "k", "3"}},
                   "[b]\r\n[a]\r\nk=3\r\n"},
        WriteCase {"erase_missing_section", "[b]\r\n", {{"a", "", ""}}, "[b]\r\n"},
        WriteCase {"erase_key_takes_every_line_of_it",
                   "[a]\r\nk=1\r\nj=2\r\n K = 3\r\n;note\r\n",
                   {{"A", "k", kEraseKey}},
                   "[a]\r\nj=2\r\n;note\r\n"},
        WriteCase {"erase_key_from_the_section_reads_take_it_from",
                   "[a]\r\nk=1\r\n[A]\r\nk=2\r\n",
                   {{"a", "k", kEraseKey}},
                   "[a]\r\n[A]\r\nk=2\r\n"},
        WriteCase {"erase_missing_key_changes_nothing",
                   "[a]\r\nj=1",
                   {{"a", "k", kEraseKey}, {"b", "k", kEraseKey}},
                   "[a]\r\nj=1"},
        // The lines below the erased one have moved up: later writes find them where they are.
        WriteCase {"write_after_erased_key",
                   "[a]\r\nk=1\r\nj=2\r\n\r\n[b]\r\n",
                   {{"a", "k", kEraseKey}, {"a", "j", "3"}, {"a", "x", "4"}, {"a", "k", "5"}},
                   "[a]\r\nj=3\r\nx=4\r\nk=5\r\n\r\n[b]\r\n"},
        WriteCase {"erase_last_key_of_section",
                   "[a]\r\nj=2\r\nk=1\r\n;note\r\n",
                   {{"a", "k", kEraseKey}, {"a", "x", "9"}},
                   "[a]\r\nj=2\r\nx=9\r\n;note\r\n"},
        WriteCase {"line_breaks_in_value_become_blanks",
                   "",
                   {{"a", "k", "one\r\ntwo\nthree"}},
                   "[a]\r\nk=one  two three\r\n"},
        WriteCase {"windows_1252_kept",
                   "[a]\r\nk=caf\xE9\r\n",
                   {{"a", "j", "\xE2\x82\xAC"}},
                   "[a]\r\nk=caf\xE9\r\nj=\x80\r\n"},
        WriteCase {"undefined_1252_bytes_survive",
                   "[a]\r\nk=\x81\x8D\x8F\x90\x9D\r\n",
                   {{"a", "j", "1"}},
                   "[a]\r\nk=\x81\x8D\x8F\x90\x9D\r\nj=1\r\n"},
        WriteCase {"utf8_file_written_as_1252",
                   "[a]\r\nk=caf\xC3\xA9\r\n",
                   {{"a", "k", "x"}},
                   "[a]\r\nk=x\r\n"},
        // Lines the writes do not touch keep the bytes they were read as, whatever they are.
        WriteCase {"utf8_foreign_key_keeps_its_bytes",
                   "[title]\r\ntext=old\r\n[zzz]\r\nk=Caf\xC3\xA9\r\n",
                   {{"title", "text", "new"}},
                   "[title]\r\ntext=new\r\n[zzz]\r\nk=Caf\xC3\xA9\r\n"},
        WriteCase {"utf8_foreign_key_beyond_1252_keeps_its_bytes",
                   "; \xE6\x9D\xB1\r\n[a]\r\nk=1\r\n[z]\r\nk=\xE6\x9D\xB1\xE4\xBA\xAC\r\n",
                   {{"a", "k", "2"}},
                   "; \xE6\x9D\xB1\r\n[a]\r\nk=2\r\n[z]\r\nk=\xE6\x9D\xB1\xE4\xBA\xAC\r\n"},
        // Beside 1252 text the whole file reads as 1252, and the UTF-8 key as "CafÃ©".
        WriteCase {"utf8_foreign_key_converted_beside_1252_text",
                   "[title]\r\ntext=old\r\n[zzz]\r\nk=Caf\xC3\xA9\r\n",
                   {{"title", "text", "\xC3\xA9t\xC3\xA9"}},
                   utf16File(u"[title]\r\ntext=\u00E9t\u00E9\r\n[zzz]\r\nk=Caf\u00E9\r\n")},
        WriteCase {"utf8_foreign_key_converted_when_the_file_goes_utf16",
                   "[title]\r\ntext=old\r\n[zzz]\r\nk=Caf\xC3\xA9\r\n",
                   {{"title", "text", "\xD0\x96"}},
                   utf16File(u"[title]\r\ntext=\u0416\r\n[zzz]\r\nk=Caf\u00E9\r\n")},
        // Beside raw UTF-8, the 1252 bytes C3 A9 of "Ã©" would make the whole file read as UTF-8.
        WriteCase {"utf8_foreign_key_converted_when_1252_text_would_read_as_utf8",
                   "[title]\r\ntext=old\r\n[zzz]\r\nk=Caf\xC3\xA9\r\n",
                   {{"title", "text", "\xC3\x83\xC2\xA9"}},
                   utf16File(u"[title]\r\ntext=\u00C3\u00A9\r\n[zzz]\r\nk=Caf\u00E9\r\n")},
        WriteCase {"utf8_file_with_mark_keeps_its_lines",
                   "\xEF\xBB\xBF[a]\r\nk=1\r\nj=\xE2\x82\xAC\r\n",
                   {{"a", "k", "2"}},
                   "[a]\r\nk=2\r\nj=\xE2\x82\xAC\r\n"},
        WriteCase {"utf16_file_written_as_1252_when_it_fits",
                   utf16File(u"[a]\r\nk=1\r\nj=caf\u00E9 \u20AC\r\n"),
                   {{"a", "k", "2"}},
                   "[a]\r\nk=2\r\nj=caf\xE9 \x80\r\n"},
        WriteCase {"utf16_file_stays_utf16_when_it_does_not_fit",
                   utf16File(u"[a]\r\nk=1\r\nj=\u6771\r\n"),
                   {{"a", "k", "2"}},
                   utf16File(u"[a]\r\nk=2\r\nj=\u6771\r\n")},
        WriteCase {"windows_1252_key_beside_new_text",
                   "[a]\r\nk=1\r\nj=caf\xE9\r\n",
                   {{"a", "k", "\xE2\x82\xAC"}, {"\xC3\xA9", "\xC3\xA9", "\xC3\xA9"}},
                   "[a]\r\nk=\x80\r\nj=caf\xE9\r\n[\xE9]\r\n\xE9=\xE9\r\n"},
        // C3 A9 in Windows-1252 is "Ã©", but a reader takes those bytes for the UTF-8 of "é".
        WriteCase {"windows_1252_bytes_that_read_as_utf8_go_utf16",
                   "",
                   {{"a", "k", "\xC3\x83\xC2\xA9"}},
                   std::string("\xFF\xFE[\0a\0]\0\r\0\n\0k\0=\0\xC3\0\xA9\0\r\0\n\0", 24)},
        WriteCase {"non_latin_goes_utf16",
                   "",
                   {{"a", "k", "\xD0\x96"}},
                   std::string("\xFF\xFE[\0a\0]\0\r\0\n\0k\0=\0\x16\x04\r\0\n\0", 22)},
        WriteCase {"astral_character_as_surrogate_pair",
                   "",
                   {{"a", "k", "\xF0\x9F\x8E\xB5"}},
                   std::string("\xFF\xFE[\0a\0]\0\r\0\n\0k\0=\0\x3C\xD8\xB5\xDF\r\0\n\0", 24)}),
    [](const testing::TestParamInfo<WriteCase> &info) { return std::string(info.param.name); });

// A file around a large contents section that is erased: the text before it, between it and
// a second section of its name when there is one, and after. The text is ASCII but for
// "\xE9" (é: one byte in Windows-1252, one unit in UTF-16).
struct ErasedSectionCase
{
    const char *name;
    std::string before;
    // Spelled differently from the "cont" that the test erases, since section names fold ASCII
    // case.
    const char *heading; // as the section spells its name
    const char *lineEnd; // of its lines
    std::string between;
    bool twice; // a second large section "CONT" after between
    // Text after the second section, or after the first one when twice is false.
    std::string after;
    bool utf16;
    // Each write goes to both profiles and must read back; at the end their bytes are compared.
    std::vector<std::array<std::string, 3>> writes; // section, key, value after the erase
};

class ErasedSectionCases : public testing::TestWithParam<ErasedSectionCase>
{
};

std::string encodedFile(const std::string &text, bool utf16)
{
    // The text is ASCII apart from single bytes E9, so widening each byte to one unit gives the
    // same characters in UTF-16.
    if (!utf16)
        return text;
    std::u16string units;
    for (char c : text)
        units += static_cast<char16_t>(static_cast<unsigned char>(c));
    return utf16File(units);
}

// Over 64 KiB of keys, most of the file: erasing it gives its memory back.
std::string largeSection(const std::string &heading, const char *lineEnd)
{
    std::string text = "[" + heading + "]" + lineEnd;
    // Lines are added until the section reaches 100 KiB, which is over the 64 KiB the comment
    // above names.
    for (int i = 1; text.size() < std::size_t {100} * 1024; ++i)
        text += std::to_string(i) + "=A track of the old list, caf\xE9" + lineEnd;
    return text;
}

// Erasing a large section leaves the file as if the section had never been in it: what the
// other lines hold, their bytes and line ends, and where writes after the erase go.
TEST_P(ErasedSectionCases, AsIfTheSectionWasNeverThere)
{
    const ErasedSectionCase &c = GetParam();
    const std::string withSections = c.before + largeSection(c.heading, c.lineEnd) + c.between
        + (c.twice ? largeSection("CONT", "\n") : "") + c.after;
    ProfileFile erased = ProfileFile::parse(encodedFile(withSections, c.utf16));
    // The same file built without the large sections, parsed the same way: the reference the erase
    // must match.
    ProfileFile without = ProfileFile::parse(encodedFile(c.before + c.between + c.after, c.utf16));
    erased.eraseSection("cont");
    // The text that remains must be the same as if the sections had never been parsed.
    EXPECT_EQ(erased.text(), without.text());
    for (const auto &[section, key, value] : c.writes) {
        erased.writeString(section, key, value);
        without.writeString(section, key, value);
        EXPECT_EQ(erased.readString(section, key, "<none>"), value);
    }
    EXPECT_EQ(erased.readString("title", "text", "<none>"),
              without.readString("title", "text", "<none>"));
    // The bytes must match too, so the erase must not change which encoding the file is written
    // in.
    EXPECT_EQ(erased.toBytes(), without.toBytes());
}

// The cases move the erased section to the start, the middle and the end, spell its heading in
// different cases, and mix line ends. They also put two sections of its name into one file and
// encode the whole file as UTF-16.
INSTANTIATE_TEST_SUITE_P(
    ProfileFile, ErasedSectionCases,
    testing::Values(
        ErasedSectionCase {"windows_1252_bytes_kept_around_it",
                           "; caf\xE9\r\n[title]\r\ntext=Caf\xE9 Songs\r\n",
                           "cont",
                           "\r\n",
                           "[backg]\nfold=1\n;end \xE9",
                           false,
                           "",
                           false,
                           {{"title", "text", "New title"}, {"backg", "case", "2"}}},
        ErasedSectionCase {"erased_first_and_written_again",
                           "",
                           "cont",
                           "\n",
                           "[title]\rtext=Songs\r[image]\r\nsel=1\r\n",
                           false,
                           "",
                           false,
                           {{"cont", "no", "2"}, {"cont", "1", "First"}, {"image", "sel", "3"}}},
        ErasedSectionCase {"erased_last_with_a_preamble",
                           "plain line\r\n\r\n[title]\r\ntext=Caf\xE9\r\n",
                           "Cont",
                           "\r\n",
                           "",
                           false,
                           "",
                           false,
                           {{"title", "spine", "1"}}},
        ErasedSectionCase {"both_sections_of_its_name",
                           "[title]\r\ntext=A\r\n",
                           "cont",
                           "\r\n",
                           "[b]\r\nk=\xE9\r\n",
                           true,
                           "[c]\r\nk=3\r\n",
                           false,
                           {{"b", "j", "2"}, {"c", "k", "4"}}},
        ErasedSectionCase {"utf16_file",
                           "[title]\r\ntext=Caf\xE9\r\n",
                           "cont",
                           "\r\n",
                           "[backg]\r\nfold=1\r\n",
                           false,
                           "",
                           true,
                           {{"title", "text", "Songs \xE2\x82\xAC"}, {"backg", "side", "4"}}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ProfileFile, SparseNumberKeysAreAllFound)
{
    // Numbers far apart go to the hash table, close ones to the dense table; both are found,
    // and a number written later finds the line it replaces, wherever it was filed.
    std::string file = "[a]\r\n";
    // 0, 70 and 1 to 3 lie close together, while 5000 and 900000 lie far out; every number is read
    // back, and 6, which was never written, gives the default.
    const std::vector<int> numbers = {5000, 1, 2, 900000, 3, 4000, 0, 70};
    for (int n : numbers)
        file += std::to_string(n) + "=v" + std::to_string(n) + "\r\n";
    ProfileFile profile = ProfileFile::parse(file);
    for (int n : numbers)
        EXPECT_EQ(profile.readString("a", std::to_string(n), "-"), "v" + std::to_string(n)) << n;
    EXPECT_EQ(profile.readString("a", "6", "-"), "-");
    // Writing each number again must replace its line and not add a second one, wherever the index
    // filed it.
    for (int n : numbers)
        profile.writeString("a", std::to_string(n), "w");
    // 194 new numbers, 6 to 199, make the index grow after the parse.
    for (int i = 6; i < 200; ++i)
        profile.writeString("a", std::to_string(i), "new");
    EXPECT_EQ(profile.readString("a", "5000", "-"), "w");
    EXPECT_EQ(profile.readString("a", "150", "-"), "new");
    const std::string bytes = profile.toBytes();
    // No line from the file's own values is left.
    EXPECT_EQ(bytes.find("5000=v5000"), std::string::npos);
    // The key 70 was written twice, once by each loop, so exactly one "70=w" must remain in the
    // bytes.
    EXPECT_EQ(bytes.find("70=w"), bytes.rfind("70=w")) << "70 written twice";
}

TEST(ProfileFile, CommitWritesWhatToBytesGives)
{
    TempDir dir;
    // One pass with ASCII values and one with non-ASCII values, so commit must match toBytes
    // whatever conversion the text needs.
    for (const bool ascii : {true, false}) {
        ProfileFile profile;
        profile.writeString("title", "text", std::string(3u << 20, 'x')); // beyond one buffer
        for (int i = 0; i < 50000; ++i)
            profile.writeString("cont", std::to_string(i), ascii ? "line" : "l\xC3\xAFne");
        profile.commit(dir.file("big.vnx"));
        EXPECT_EQ(readBytes(dir.file("big.vnx")), profile.toBytes());
    }
}

TEST(ProfileFile, Utf16FileReadsBackWhatWasWritten)
{
    ProfileFile profile;
    // Text that makes the file UTF-16, followed by a four-byte UTF-8 character that becomes a
    // surrogate pair; parsing the bytes again must give back the same UTF-8.
    profile.writeString("title", "text", "\xE6\x9D\xB1\xE4\xBA\xAC \xF0\x9F\x8E\xB5");
    const ProfileFile again = ProfileFile::parse(profile.toBytes());
    EXPECT_EQ(again.readString("title", "text", ""), "\xE6\x9D\xB1\xE4\xBA\xAC \xF0\x9F\x8E\xB5");
}

TEST(ProfileFile, MissingFileIsAnEmptyProfile)
{
    TempDir dir;
    // A missing file is no error: it loads as a profile with no sections, so reads return their
    // defaults.
    const ProfileFile profile = ProfileFile::load(dir.file("absent.vnx"));
    EXPECT_EQ(profile.readString("a", "k", "d"), "d");
    EXPECT_EQ(profile.sectionCount(), 0u);
}

TEST(ProfileFile, FolderOrDeviceIsNotRead)
{
    TempDir dir;
    // A folder and a device are both refused; /dev/zero never reaches end of file.
    EXPECT_THROW(ProfileFile::load(dir.path().string()), EFileError);
    EXPECT_THROW(ProfileFile::load("/dev/zero"), EFileError);
}

TEST(ProfileFile, CommitReplacesTheFileAndLeavesNoTemporaryFile)
{
    TempDir dir;
    const std::string file = dir.file("d.vnx");
    writeBytes(file, "[keep]\r\nx=1\r\n");
    ProfileFile profile = ProfileFile::load(file);
    profile.writeString("a", "k", "v");
    profile.commit(file);
    EXPECT_EQ(readBytes(file), "[keep]\r\nx=1\r\n[a]\r\nk=v\r\n");
    // The only entry left in the folder is the file itself, so whatever commit wrote on the way to
    // replacing it is gone.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);
}

} // namespace
