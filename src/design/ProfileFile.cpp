#include "ProfileFile.h"

#include "AtomicFile.h"
#include "FileError.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// The Windows profile functions trim these from both ends of a line, a key and a value.
bool isTrimmed(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f' || c == '\x1A';
}

std::string_view trim(std::string_view text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isTrimmed(text[begin]))
        ++begin;
    while (end > begin && isTrimmed(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

// A NUL ends the text of its line.
std::string_view upToNul(std::string_view text)
{
    const std::size_t nul = text.find('\0');
    return nul == std::string_view::npos ? text : text.substr(0, nul);
}

enum class LineKind { Other, Heading, Key };

struct ParsedLine
{
    LineKind kind = LineKind::Other;
    std::string_view name; // section or key name
    std::string_view value; // for a key line
};

ParsedLine parseLine(std::string_view raw)
{
    ParsedLine parsed;
    const std::string_view line = trim(upToNul(raw));
    if (line.empty() || line.front() == ';')
        return parsed;
    if (line.front() == '[') {
        const std::string_view rest = line.substr(1);
        parsed.kind = LineKind::Heading;
        parsed.name = trim(rest.substr(0, rest.find(']')));
        return parsed;
    }
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        return parsed;
    parsed.kind = LineKind::Key;
    parsed.name = trim(line.substr(0, equals));
    parsed.value = trim(line.substr(equals + 1));
    return parsed;
}

// A value without one enclosing pair of equal quote marks.
std::string_view unquoted(std::string_view value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'')
        && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return value;
}

// UTF-8 text cut to 2047 characters (not bytes).
std::string cutToMaxChars(std::string_view value)
{
    std::size_t chars = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if ((static_cast<unsigned char>(value[i]) & 0xC0) != 0x80) {
            if (chars == ProfileFile::kMaxValueChars)
                return std::string(value.substr(0, i));
            ++chars;
        }
    }
    return std::string(value);
}

[[noreturn]] void failRead(const std::string &fileName)
{
    throw EFileError("Unable to read " + fileName);
}

[[noreturn]] void failBound(std::size_t bound, const char *what)
{
    std::string text = std::to_string(bound) + " " + what;
    if (std::string_view(what) == "bytes" && bound >= (1u << 20) && bound % (1u << 20) == 0)
        text = std::to_string(bound >> 20) + " MB";
    throw EFileError("a design file holds at most " + text);
}

// Runs step; a bound it reports becomes "Unable to read <fileName>: <bound>".
template<typename Step> void failBoundOf(const std::string &fileName, Step &&step)
{
    try {
        step();
    } catch (const EFileError &e) {
        throw EFileError("Unable to read " + fileName + ": " + e.what());
    }
}

bool isAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

const char *lineEndText(int end)
{
    static const char *const kEnds[] = {"", "\r\n", "\n", "\r"};
    return kEnds[end];
}

} // namespace

std::string ProfileFile::lowerAscii(std::string_view text)
{
    std::string lower(text);
    for (char &c : lower) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

ProfileFile ProfileFile::load(const std::string &fileName, const ProfileLimits &limits)
{
    struct stat st
    {
    };
    if (::stat(fileName.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return ProfileFile();
        failRead(fileName);
    }
    if (!S_ISREG(st.st_mode))
        failRead(fileName);
    const std::size_t maxBytes = limits.fileBytes;
    if (static_cast<std::size_t>(st.st_size) > maxBytes)
        failBoundOf(fileName, [&] { failBound(maxBytes, "bytes"); });

    const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        failRead(fileName);
    std::string bytes;
    // Room for the file and a little more, should it grow while it is read: growing beyond
    // the capacity would double it and copy the file, twice its size in memory for a moment.
    bytes.reserve(std::min(static_cast<std::size_t>(st.st_size) + 65536, maxBytes + 1));
    // Line ends are counted as the file comes in, so that a file of blank lines is refused
    // once it has more than the bound, without reading the rest. Every LF ends a line (alone
    // or after CR); in UTF-16 a byte 0A need not be one, so there only the parse counts.
    std::size_t lineFeeds = 0;
    std::size_t filled = 0;
    bool ok = true;
    for (;;) {
        if (filled == bytes.size()) {
            if (bytes.size() >= maxBytes + 1)
                break;
            // The room reserved first, then a mebibyte at a time: a small file costs no
            // mebibyte of zeroed pages.
            const std::size_t room = bytes.size() < bytes.capacity()
                ? bytes.capacity()
                : bytes.size() + (std::size_t {1} << 20);
            bytes.resize(std::min(room, maxBytes + 1));
        }
        const ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            ok = false;
            break;
        }
        if (got == 0)
            break;
        lineFeeds += static_cast<std::size_t>(
            std::count(bytes.data() + filled, bytes.data() + filled + got, '\n'));
        filled += static_cast<std::size_t>(got);
        if (lineFeeds > limits.lines && bytes.compare(0, 2, "\xFF\xFE") != 0) {
            ::close(fd);
            failBoundOf(fileName, [&] { failBound(limits.lines, "lines"); });
        }
    }
    ::close(fd);
    if (!ok)
        failRead(fileName);
    bytes.resize(filled);
    ProfileFile profile;
    failBoundOf(fileName, [&] { profile = parse(std::move(bytes), limits); });
    return profile;
}

ProfileFile ProfileFile::parse(std::string bytes, const ProfileLimits &limits)
{
    if (bytes.size() > limits.fileBytes)
        failBound(limits.fileBytes, "bytes");
    ProfileFile profile;
    profile.limits_ = limits;
    profile.source_ = fileBytesKeepingNarrow(std::move(bytes), &profile.sourceEncoding_);
    const std::string_view all(profile.source_);

    // Each line costs a few bytes of memory beyond its text, and each section a few hundred;
    // the bounds keep a file of blank lines or of headings alone from costing gigabytes.
    std::size_t lineCount = 0;
    std::string scratch;
    std::size_t pos = 0;
    while (pos < all.size()) {
        if (++lineCount > limits.lines)
            failBound(limits.lines, "lines");
        std::size_t stop = pos;
        while (stop < all.size() && all[stop] != '\r' && all[stop] != '\n')
            ++stop;
        Line line;
        std::size_t next;
        if (stop == all.size()) {
            line.end = LineEnd::None;
            next = stop;
        } else if (all[stop] == '\r' && stop + 1 < all.size() && all[stop + 1] == '\n') {
            line.end = LineEnd::CrLf;
            next = stop + 2;
        } else {
            line.end = all[stop] == '\r' ? LineEnd::Cr : LineEnd::Lf;
            next = stop + 1;
        }
        line.offset = pos;
        line.length = static_cast<std::uint32_t>(stop - pos); // files are far below 4 GB
        const ParsedLine parsed = parseLine(all.substr(pos, stop - pos));
        pos = next;

        if (parsed.kind == LineKind::Heading) {
            if (profile.sections_.size() == limits.sections)
                failBound(limits.sections, "sections");
            Section section;
            section.name.assign(profile.utf8Of(parsed.name, false, scratch));
            section.lines.push_back(line);
            profile.sections_.push_back(std::move(section));
        } else if (profile.sections_.empty()) {
            profile.preamble_.push_back(line);
        } else {
            Section &section = profile.sections_.back();
            line.key = parsed.kind == LineKind::Key;
            if (line.key)
                section.lastKeyLine = section.lines.size();
            section.lines.push_back(line);
        }
    }
    profile.indexSections();
    return profile;
}

std::string_view ProfileFile::textOf(const Line &line) const
{
    return std::string_view(line.added ? added_ : source_).substr(line.offset, line.length);
}

std::string_view ProfileFile::utf8Of(std::string_view text, bool added, std::string &scratch) const
{
    if (added || sourceEncoding_ == FileEncoding::Utf16LE || isAscii(text)
        || (sourceEncoding_ == FileEncoding::Utf8 && isValidUtf8(text)))
        return text;
    scratch = narrowFileTextToUtf8(text, sourceEncoding_);
    return scratch;
}

std::string_view ProfileFile::keyNameOf(const Line &line, std::string &scratch) const
{
    return utf8Of(parseLine(textOf(line)).name, line.added, scratch);
}

bool ProfileFile::isConverted(const Line &line) const
{
    return line.added || sourceEncoding_ == FileEncoding::Utf16LE;
}

ProfileFile::Line ProfileFile::addedLine(std::string_view text)
{
    Line line;
    line.offset = added_.size();
    line.length = static_cast<std::uint32_t>(text.size());
    line.end = LineEnd::CrLf;
    line.added = true;
    line.key = true;
    added_.append(text);
    return line;
}

auto ProfileFile::keyNamesOf(const Section &section) const
{
    return [this, &section](std::size_t line, std::string &scratch) {
        return keyNameOf(section.lines[line], scratch);
    };
}

void ProfileFile::buildIndex(const Section &section) const
{
    if (section.indexed)
        return;
    section.indexed = true;
    std::string scratch;
    for (std::size_t i = 1; i < section.lines.size(); ++i) {
        if (section.lines[i].key)
            indexKey(section, keyNameOf(section.lines[i], scratch), i);
    }
}

std::size_t ProfileFile::findKey(const Section &section, std::string_view key) const
{
    buildIndex(section);
    return section.index.find(key, keyNamesOf(section));
}

void ProfileFile::indexKey(const Section &section, std::string_view key, std::size_t line) const
{
    section.index.insert(key, line, keyNamesOf(section));
}

void ProfileFile::indexSections()
{
    sectionIndex_.clear();
    for (std::size_t i = 0; i < sections_.size(); ++i)
        sectionIndex_.try_emplace(lowerAscii(sections_[i].name), i);
}

const ProfileFile::Section *ProfileFile::findSection(std::string_view name) const
{
    const auto it = sectionIndex_.find(lowerAscii(name));
    return it == sectionIndex_.end() ? nullptr : &sections_[it->second];
}

ProfileFile::Section *ProfileFile::findSection(std::string_view name)
{
    const auto it = sectionIndex_.find(lowerAscii(name));
    return it == sectionIndex_.end() ? nullptr : &sections_[it->second];
}

std::optional<std::string> ProfileFile::find(std::string_view section, std::string_view key) const
{
    const Section *s = findSection(section);
    if (!s)
        return std::nullopt;
    const std::size_t found = findKey(*s, key);
    if (found == kNoLine)
        return std::nullopt;
    const Line &line = s->lines[found];
    std::string_view value = unquoted(parseLine(textOf(line)).value);
    // 2047 characters take at most four bytes each in the file: a long value is cut before
    // it is decoded.
    value = value.substr(0, 4 * kMaxValueChars);
    std::string scratch;
    return cutToMaxChars(utf8Of(value, line.added, scratch));
}

std::string ProfileFile::readString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue) const
{
    std::optional<std::string> value = find(section, key);
    return value ? std::move(*value) : std::string(defaultValue);
}

void ProfileFile::writeString(std::string_view section, std::string_view key,
                              std::string_view value)
{
    std::string text;
    auto appendSafe = [&text](std::string_view v) {
        for (char c : v)
            text += (c == '\r' || c == '\n' || c == '\0') ? ' ' : c;
    };

    Section *s = findSection(section);
    if (!s) {
        // A new section goes at the end of the file, heading first.
        std::vector<Line> &last = sections_.empty() ? preamble_ : sections_.back().lines;
        if (!last.empty() && last.back().end == LineEnd::None)
            last.back().end = LineEnd::CrLf;
        Section added;
        added.name.assign(section);
        Line heading = addedLine("[" + added.name + "]");
        heading.key = false;
        added.lines.push_back(heading);
        text.assign(key);
        text += '=';
        appendSafe(value);
        added.lines.push_back(addedLine(text));
        added.lastKeyLine = 1;
        added.indexed = true;
        indexKey(added, key, 1);
        sections_.push_back(std::move(added));
        sectionIndex_.try_emplace(lowerAscii(section), sections_.size() - 1);
        return;
    }

    const std::size_t existing = findKey(*s, key);
    if (existing != kNoLine) {
        // Replaced where it stands, under the key's own spelling and with its own line end.
        Line &line = s->lines[existing];
        std::string scratch;
        text.assign(keyNameOf(line, scratch));
        text += '=';
        appendSafe(value);
        const LineEnd end = line.end;
        line = addedLine(text);
        line.end = end;
        return;
    }

    // A new key goes after the last key line of its section. Only non-key lines follow that
    // line, so the line numbers in the key index stay valid.
    const std::size_t at = s->lastKeyLine + 1;
    if (s->lines[at - 1].end == LineEnd::None)
        s->lines[at - 1].end = LineEnd::CrLf;
    text.assign(key);
    text += '=';
    appendSafe(value);
    s->lines.insert(s->lines.begin() + static_cast<std::ptrdiff_t>(at), addedLine(text));
    s->lastKeyLine = at;
    indexKey(*s, key, at);
}

void ProfileFile::eraseSection(std::string_view section)
{
    const std::string lower = lowerAscii(section);
    std::erase_if(sections_, [&](const Section &s) { return lowerAscii(s.name) == lower; });
    indexSections();
    dropErasedText();
}

void ProfileFile::dropErasedText()
{
    // Below this the copy of the kept text is not worth its time.
    constexpr std::size_t kWorthDropping = std::size_t {64} * 1024;
    std::size_t kept = 0;
    forEachLine([&kept](const Line &line) {
        if (!line.added)
            kept += line.length;
    });
    const std::size_t gone = source_.size() - std::min(kept, source_.size());
    if (gone < kWorthDropping || gone < kept)
        return;
    std::string text;
    text.reserve(kept);
    auto keep = [this, &text](Line &line) {
        if (line.added)
            return;
        const std::size_t at = text.size();
        text.append(source_, line.offset, line.length);
        line.offset = at;
    };
    for (Line &line : preamble_)
        keep(line);
    for (Section &section : sections_) {
        for (Line &line : section.lines)
            keep(line);
    }
    source_ = std::move(text);
}

void ProfileFile::eraseKey(std::string_view section, std::string_view key)
{
    Section *s = findSection(section);
    if (!s || findKey(*s, key) == kNoLine)
        return;
    std::string scratch;
    std::erase_if(s->lines, [&](const Line &line) {
        return line.key && KeyIndex::sameName(keyNameOf(line, scratch), key);
    });
    // Line numbers have moved: the index is built again when the section is next searched.
    s->lastKeyLine = 0;
    for (std::size_t i = 1; i < s->lines.size(); ++i) {
        if (s->lines[i].key)
            s->lastKeyLine = i;
    }
    s->index = KeyIndex();
    s->indexed = false;
}

template<typename Sink> void ProfileFile::forEachLine(Sink &&sink) const
{
    for (const Line &line : preamble_)
        sink(line);
    for (const Section &s : sections_) {
        for (const Line &line : s.lines)
            sink(line);
    }
}

bool ProfileFile::needsUtf16() const
{
    // The text the program wrote (and a UTF-16 file's lines) must fit Windows-1252; lines read
    // from a narrow file are written back as they were read.
    bool convertedNonAscii = false;
    bool fits = true;
    std::string scratch;
    forEachLine([&](const Line &line) {
        const std::string_view text = textOf(line);
        if (!fits || !isConverted(line) || isAscii(text))
            return;
        convertedNonAscii = true;
        scratch.clear();
        fits = appendWindows1252(scratch, text);
    });
    if (!fits)
        return true;
    return !narrowReadsBack(convertedNonAscii);
}

bool ProfileFile::narrowReadsBack(bool convertedNonAscii) const
{
    // The reader takes a file for UTF-16 by its first two bytes FF FE, drops a UTF-8
    // byte-order mark EF BB BF (and the line it starts then reads differently: "[title]"
    // behind the mark was no heading before), and takes the rest for UTF-8 when it is valid
    // UTF-8 with a non-ASCII byte, else for Windows-1252. A kept line that started with such
    // bytes after the file's own mark would change the form the whole file is read in.
    std::string head;
    std::string scratch;
    forEachLine([&](const Line &line) {
        if (head.size() >= 3)
            return;
        std::string_view text = textOf(line).substr(0, 3);
        if (isConverted(line) && !isAscii(text)) {
            scratch.clear();
            appendWindows1252(scratch, textOf(line).substr(0, 12)); // 3 characters at most
            text = scratch;
        }
        head.append(text.substr(0, 3 - head.size()));
        head.append(
            std::string_view(lineEndText(static_cast<int>(line.end))).substr(0, 3 - head.size()));
    });
    if (head.compare(0, 2, "\xFF\xFE") == 0 || head.compare(0, 3, "\xEF\xBB\xBF") == 0)
        return false;

    // Which lines are non-ASCII, and whether the file's bytes are valid UTF-8 (a character
    // never spans a line end, so line by line). Kept lines of a Windows-1252 file hold that
    // code page; those of a UTF-8 file UTF-8, where a byte that is not valid UTF-8 stands for
    // its Windows-1252 character (so a line of such bytes alone reads alike either way).
    bool allUtf8 = true;
    bool keptWindows1252 = false;
    bool keptUtf8 = false;
    forEachLine([&](const Line &line) {
        const std::string_view text = textOf(line);
        if (isAscii(text))
            return;
        if (isConverted(line)) {
            scratch.clear();
            appendWindows1252(scratch, text);
            allUtf8 = allUtf8 && isValidUtf8(scratch);
        } else if (sourceEncoding_ == FileEncoding::Windows1252) {
            keptWindows1252 = true;
            allUtf8 = allUtf8 && isValidUtf8(text);
        } else {
            allUtf8 = allUtf8 && isValidUtf8(text);
            keptUtf8 = keptUtf8 || holdsMultibyteUtf8(text);
        }
    });
    const bool anyNonAscii = convertedNonAscii || keptWindows1252 || keptUtf8;
    if (!anyNonAscii)
        return true;
    if (allUtf8) // read as UTF-8: the Windows-1252 text would come back as other characters
        return !convertedNonAscii && !keptWindows1252;
    return !keptUtf8; // read as Windows-1252
}

template<typename Sink> void ProfileFile::encode(bool utf16, Sink &&sink) const
{
    std::string scratch;
    if (utf16)
        sink(std::string_view("\xFF\xFE"));
    forEachLine([&](const Line &line) {
        const std::string_view text = textOf(line);
        const std::string_view end = lineEndText(static_cast<int>(line.end));
        if (utf16) {
            scratch.clear();
            appendUtf16Le(scratch, text, isConverted(line) ? FileEncoding::Utf8 : sourceEncoding_);
            appendUtf16Le(scratch, end, FileEncoding::Utf8);
            sink(std::string_view(scratch));
            return;
        }
        if (isConverted(line) && !isAscii(text)) {
            scratch.clear();
            appendWindows1252(scratch, text);
            sink(std::string_view(scratch));
        } else {
            sink(text);
        }
        sink(end);
    });
}

std::string ProfileFile::text() const
{
    std::string all;
    std::string scratch;
    forEachLine([&](const Line &line) {
        all += utf8Of(textOf(line), line.added, scratch);
        all += lineEndText(static_cast<int>(line.end));
    });
    return all;
}

std::string ProfileFile::toBytes() const
{
    const bool utf16 = needsUtf16();
    std::size_t size = 0;
    encode(utf16, [&size](std::string_view piece) { size += piece.size(); });
    std::string bytes;
    bytes.reserve(size);
    encode(utf16, [&bytes](std::string_view piece) { bytes += piece; });
    return bytes;
}

void ProfileFile::checkLimits(const std::string &fileName, bool utf16) const
{
    std::size_t lines = preamble_.size();
    for (const Section &s : sections_)
        lines += s.lines.size();
    std::size_t bytes = 0;
    encode(utf16, [&bytes](std::string_view piece) { bytes += piece.size(); });
    try {
        if (bytes > limits_.fileBytes)
            failBound(limits_.fileBytes, "bytes");
        if (lines > limits_.lines)
            failBound(limits_.lines, "lines");
        if (sections_.size() > limits_.sections)
            failBound(limits_.sections, "sections");
    } catch (const EFileError &e) {
        throw EFileError("Unable to write to " + fileName + ": " + e.what());
    }
}

void ProfileFile::commit(const std::string &fileName) const
{
    const bool utf16 = needsUtf16();
    checkLimits(fileName, utf16); // before the writer makes anything
    AtomicFileWriter file(fileName);
    // Written piece by piece through the writer's buffer instead of being assembled in memory.
    encode(utf16, [&file](std::string_view piece) {
        if (!file.failed())
            file.write(piece);
    });
    file.commit();
}
