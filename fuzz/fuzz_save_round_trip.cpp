// libFuzzer target: a design saved over an existing file of any bytes. The file written reads
// back line for line as the profile held it (the design's lines and the kept ones), and the
// design read from it is the design saved.
//
// Input: a flags byte, two bytes (little-endian) giving the length of the existing file, the
// existing file, then the design's text: its first line is the title, the others the contents
// lines. Flag 1 takes the text as UTF-16LE (characters beyond Windows-1252), else as
// Windows-1252 bytes; flags 2 and 4 give the picture's placement, its path the title; flags 8
// and 16 the spine title (3 is stacked too), which a save writes or takes out of the file.
#include "DesignFile.h"
#include "ProfileFile.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Text as a design holds it: valid UTF-8, no line break or NUL, at most 2047 characters.
std::string designText(std::string text)
{
    for (char &c : text) {
        if (c == '\r' || c == '\0')
            c = ' ';
    }
    return cutToCharacters(text, ProfileFile::kMaxValueChars);
}

DesignFields designOf(std::string_view bytes, unsigned flags)
{
    const std::string text = (flags & 1) != 0 ? decodeFileText("\xFF\xFE" + std::string(bytes))
                                              : windows1252ToUtf8(bytes);
    DesignFields design;
    std::size_t start = 0;
    bool first = true;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string piece = designText(text.substr(start, end - start));
        if (first)
            design.title = std::move(piece);
        else
            design.contents.push_back(std::move(piece));
        first = false;
        start = end + 1;
    }
    design.imagePlacement = static_cast<ImagePlacement>((flags >> 1) & 3);
    if (design.imagePlacement != ImagePlacement::None)
        design.imagePath = design.title;
    design.spineTitle = static_cast<SpineTitle>(((flags >> 3) & 3) % 3);
    return design;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 3)
        return 0;
    const unsigned flags = data[0];
    const std::size_t existingSize = std::min<std::size_t>(data[1] | (data[2] << 8), size - 3);
    const std::string existing(reinterpret_cast<const char *>(data + 3), existingSize);
    const std::string_view text(reinterpret_cast<const char *>(data + 3 + existingSize),
                                size - 3 - existingSize);

    ProfileFile profile;
    try {
        profile = ProfileFile::parse(existing);
    } catch (const EFileError &) {
        return 0; // a file beyond the bounds: the save refuses it
    }
    CaseDesign design;
    design.setFields(designOf(text, flags));
    writeDesignProfile(design, profile);

    const ProfileFile written = ProfileFile::parse(profile.toBytes());
    if (written.text() != profile.text())
        std::abort();
    CaseDesign loaded;
    readDesignProfile(loaded, written);
    if (!sameSavedFields(loaded.fields(), design.fields()))
        std::abort();
    return 0;
}
