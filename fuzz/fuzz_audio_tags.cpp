// libFuzzer target: the audio tag and embedded cover reading of an import, through TagLib over
// a file in memory. The first byte chooses the format (FLAC, MP3, Ogg Vorbis, Opus, M4A, WAV),
// the rest is the file. A read ends with nothing or with tags of a stream that has a length,
// in valid UTF-8 without control characters; a cover found is a JPEG or PNG by its bytes.
#include "AudioTags.h"
#include "CleanText.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::vector<std::string> &extensions = audioFileExtensions();
    const std::string &extension = extensions[data[0] % extensions.size()];
    const std::string bytes(reinterpret_cast<const char *>(data) + 1, size - 1);

    if (const std::optional<AudioFileTags> tags = readAudioTags(bytes, extension)) {
        if (tags->lengthMs <= 0 || tags->track < 0 || tags->track > 9999 || tags->disc < 0
            || !cleanText(tags->title) || !cleanText(tags->artist) || !cleanText(tags->album)
            || !cleanText(tags->albumArtist))
            std::abort();
    }
    if (const std::optional<EmbeddedCover> cover = embeddedCoverOf(bytes, extension)) {
        if (cover->extension.empty() || pictureExtensionOf(cover->bytes) != cover->extension)
            std::abort();
    }
    return 0;
}
