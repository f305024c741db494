#pragma once

// Audio files whose embedded cover is a picture the test chooses (a damaged one, one too large
// to read), made from the MP3 fixture with TagLib.
#include <cstdint>
#include <filesystem>
#include <string>
#include <taglib/attachedpictureframe.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>

// Copies the MP3 file `from` to `to` with `picture` as its only front cover.
inline void copyMp3WithCover(const std::filesystem::path &from, const std::filesystem::path &to,
                             const std::string &picture, const char *mimeType)
{
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
    TagLib::MPEG::File file(to.c_str());
    TagLib::ID3v2::Tag *tag = file.ID3v2Tag(true);
    tag->removeFrames("APIC");
    auto *frame = new TagLib::ID3v2::AttachedPictureFrame;
    frame->setMimeType(mimeType);
    frame->setType(TagLib::ID3v2::AttachedPictureFrame::FrontCover);
    frame->setPicture(TagLib::ByteVector(picture.data(), static_cast<unsigned>(picture.size())));
    tag->addFrame(frame); // the tag owns it
    file.save();
}

// A whole PNG file (signature, header, an empty image data chunk, end) whose header claims
// width × height pixels.
inline std::string pngHeaderOnly(std::uint32_t width, std::uint32_t height)
{
    auto crc = [](const std::string &bytes) {
        std::uint32_t c = 0xFFFFFFFFu;
        for (unsigned char byte : bytes) {
            c ^= byte;
            for (int k = 0; k < 8; ++k)
                c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
        }
        return c ^ 0xFFFFFFFFu;
    };
    auto be32 = [](std::uint32_t v) {
        return std::string {static_cast<char>(v >> 24), static_cast<char>(v >> 16),
                            static_cast<char>(v >> 8), static_cast<char>(v)};
    };
    auto chunk = [&](const std::string &type, const std::string &data) {
        return be32(static_cast<std::uint32_t>(data.size())) + type + data + be32(crc(type + data));
    };
    const std::string header = be32(width) + be32(height) + std::string("\x08\x06\x00\x00\x00", 5);
    return std::string("\x89PNG\r\n\x1A\n", 8) + chunk("IHDR", header)
        + chunk("IDAT", std::string("\x78\x9C\x03\x00\x00\x00\x00\x01", 8)) + chunk("IEND", "");
}
