#pragma once

#include <optional>
#include <string>
#include <vector>

// What an audio file's tags and stream say about one track. Text is UTF-8; a missing value
// is empty or zero.
struct AudioFileTags
{
    std::string title;
    std::string artist;
    std::string album;
    std::string albumArtist;
    int track = 0; // 0: no track number
    int disc = 0; // 0: no disc number
    long long lengthMs = -1; // -1: the stream's length is not known
};

// File name extensions (lower case, without the dot) taken for audio files in a folder.
const std::vector<std::string> &audioFileExtensions();
bool hasAudioExtension(const std::string &path);

// Reads the tags and the stream length of one file, the format chosen by its extension.
// Nothing when the file cannot be opened or is not a valid file of its format.
std::optional<AudioFileTags> readAudioFileTags(const std::string &path);

// The same for the bytes of an audio file in memory, the format chosen by the file name
// extension given (lower case, without the dot).
std::optional<AudioFileTags> readAudioTags(const std::string &bytes, const std::string &extension);

// A front cover picture carried inside an audio file's tags, as its encoded bytes.
struct EmbeddedCover
{
    std::string bytes;
    std::string extension; // "jpg" or "png", from the bytes themselves
};

// The front cover findEmbeddedCover would take from one audio file, for its bytes in memory.
std::optional<EmbeddedCover> embeddedCoverOf(const std::string &bytes,
                                             const std::string &extension);

// The front cover of the first file (in the given order) that embeds a JPEG or PNG picture:
// an ID3v2 APIC frame (MP3, WAV), a FLAC PICTURE block, a Xiph METADATA_BLOCK_PICTURE (Ogg
// Vorbis, Opus) or an MP4 "covr" item. A picture marked as the front cover is preferred to
// the file's other pictures.
std::optional<EmbeddedCover> findEmbeddedCover(const std::vector<std::string> &audioFiles);

// "jpg" for JPEG bytes, "png" for PNG bytes, empty for anything else.
std::string pictureExtensionOf(const std::string &bytes);
