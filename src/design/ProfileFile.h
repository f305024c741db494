#pragma once

#include "KeyIndex.h"
#include "TextEncoding.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// What a profile file may hold. A file beyond a bound is refused as soon as the reader reaches
// it, before it has cost more memory or time than the bound allows: a design file of any
// shape loads, or is refused, in a few seconds and well under 1 GB. A design the program
// writes stays far inside (at most 1 048 576 contents lines plus about 45 other lines in 8
// sections), and a save whose file would exceed a bound is refused, so that every saved file
// loads again.
struct ProfileLimits
{
    std::size_t fileBytes = std::size_t {256} * 1024 * 1024;
    // Lines of any kind, blank ones included: four times the most contents lines a design holds.
    std::size_t lines = std::size_t {4} * 1024 * 1024;
    std::size_t sections = std::size_t {256} * 1024;
};

// A profile (INI) file held in memory, read and written like the Windows profile functions:
// section and key names match regardless of ASCII letter case, the first section and the
// first key of a name win, values come back trimmed, without one enclosing pair of quotes and
// cut to 2047 characters. The whole file is parsed once; edits change the lines in memory;
// commit() writes the file once, atomically. Lines the program does not touch (comments,
// blank lines, unknown sections and keys) keep their text and line ends, and in a file written
// in Windows-1252 their bytes as they were read, UTF-8 or Windows-1252 alike.
class ProfileFile
{
public:
    static constexpr std::size_t kMaxValueChars = 2047;
    // Bigger files are refused rather than read into memory.
    static constexpr std::size_t kMaxFileBytes = ProfileLimits {}.fileBytes;

    ProfileFile() = default;

    // The file's content, or an empty profile when the file does not exist. Throws EFileError
    // "Unable to read <fileName>" when it exists but is not a regular, readable file, and
    // "Unable to read <fileName>: a design file holds at most <bound>" when it is beyond one
    // of the limits.
    static ProfileFile load(const std::string &fileName, const ProfileLimits &limits = {});
    // Throws EFileError "a design file holds at most <bound>" for bytes beyond the limits.
    static ProfileFile parse(std::string bytes, const ProfileLimits &limits = {});

    // The value, or defaultValue when the section or the key is missing.
    std::string readString(std::string_view section, std::string_view key,
                           std::string_view defaultValue) const;
    // The value as readString gives it, or nothing when the section or the key is missing.
    std::optional<std::string> find(std::string_view section, std::string_view key) const;

    // Replaces the key's value where it stands, or adds the key after the last key line of
    // its section, or adds the section with the key at the end. A line break in the value
    // would split the line, so CR, LF and NUL are written as blanks.
    void writeString(std::string_view section, std::string_view key, std::string_view value);
    // Room for the text of writes to come, so that a large save does not copy it as it grows.
    void reserveForWrites(std::size_t bytes) { added_.reserve(added_.size() + bytes); }
    // Removes every section of that name with all its lines.
    void eraseSection(std::string_view section);
    // Removes the key from the section that reads take it from (the first of that name),
    // every line of it, so that a read gives the default again. Nothing else changes.
    void eraseKey(std::string_view section, std::string_view key);

    // The file's bytes: Windows-1252 when every character written fits, otherwise UTF-16LE
    // with BOM. In Windows-1252 the lines read from the file keep their bytes; they are
    // converted only when the whole file becomes UTF-16.
    std::string toBytes() const;
    // Writes toBytes() to a temporary file beside fileName, flushes it and renames it over
    // fileName. Throws EFileError "Unable to write to <fileName>" and leaves an existing file
    // untouched when any step fails or when the existing file is read-only, and "Unable to
    // write to <fileName>: a design file holds at most <bound>" before writing anything when
    // the file would be beyond the limits the profile was read with.
    void commit(const std::string &fileName) const;

    // Every line with its line end, in UTF-8, as the reader takes them: what a save must give
    // back when the file it wrote is read again.
    std::string text() const;

    std::size_t sectionCount() const { return sections_.size(); }

private:
    enum class LineEnd : unsigned char { None, CrLf, Lf, Cr };
    // A line is a slice of the decoded file text, or of the text added by writes since. With
    // no string per line, a file of a million lines is parsed without a million allocations.
    struct Line
    {
        std::size_t offset = 0;
        std::uint32_t length = 0;
        LineEnd end = LineEnd::CrLf;
        bool added = false; // in added_, else in source_
        bool key = false; // a "key=value" line
    };
    struct Section
    {
        std::string name; // trimmed heading name as spelled
        std::vector<Line> lines; // lines[0] is the heading
        std::size_t lastKeyLine = 0; // 0: no key yet, new keys go after the heading
        // Where the keys stand. Built when the section is first searched, so that a section
        // that is only erased (the old contents on a save) costs no index. A cache over lines:
        // filled by const lookups, so a const ProfileFile is not to be read from two threads
        // at once.
        mutable KeyIndex index;
        mutable bool indexed = false;
    };
    static constexpr std::size_t kNoLine = KeyIndex::kNoLine;

    std::string_view textOf(const Line &line) const;
    Line addedLine(std::string_view text);
    std::size_t findKey(const Section &section, std::string_view key) const;
    void buildIndex(const Section &section) const;
    // Enters a key line into the index unless a line above it holds the same key.
    void indexKey(const Section &section, std::string_view key, std::size_t line) const;
    // What the index asks to tell keys apart: the key name of a section's line.
    auto keyNamesOf(const Section &section) const;
    const Section *findSection(std::string_view name) const;
    Section *findSection(std::string_view name);
    void indexSections();
    // Gives back the text of lines that are gone once it is most of what was read: a save
    // erases the old contents section, whose text is otherwise held beside the new one.
    void dropErasedText();
    template<typename Sink> void forEachLine(Sink &&sink) const;
    // The text of a line or part of one in UTF-8: lines read from a file are kept in the
    // file's own bytes (sourceEncoding_), lines written since are UTF-8.
    std::string_view utf8Of(std::string_view text, bool added, std::string &scratch) const;
    std::string_view keyNameOf(const Line &line, std::string &scratch) const;
    // Whether a line holds UTF-8 text that is converted on writing, rather than bytes as read.
    bool isConverted(const Line &line) const;
    // Whether the file goes out in UTF-16 (see toBytes).
    bool needsUtf16() const;
    // Whether the file written in Windows-1252, its kept lines in their own bytes, reads back
    // as the lines read now. convertedNonAscii: a line written since holds non-ASCII text.
    bool narrowReadsBack(bool convertedNonAscii) const;
    // Hands the file's bytes to sink in pieces.
    template<typename Sink> void encode(bool utf16, Sink &&sink) const;
    // Throws EFileError "Unable to write to <fileName>: a design file holds at most <bound>"
    // when the file as it would be written is beyond the limits.
    void checkLimits(const std::string &fileName, bool utf16) const;
    static std::string lowerAscii(std::string_view text);

    // The file's text: its own bytes when it is in Windows-1252 or UTF-8 (without the
    // byte-order mark), decoded to UTF-8 when it is in UTF-16.
    std::string source_;
    FileEncoding sourceEncoding_ = FileEncoding::Utf8;
    ProfileLimits limits_;
    std::string added_; // text of the lines written since
    std::vector<Line> preamble_; // lines before the first heading: in no section
    std::vector<Section> sections_;
    std::unordered_map<std::string, std::size_t> sectionIndex_; // lower-case -> first section
};
