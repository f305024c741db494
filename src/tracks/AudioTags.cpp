#include "AudioTags.h"

#include "ReadOnlyFileStream.h"
#include "TrackText.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <taglib/attachedpictureframe.h>
#include <taglib/fileref.h>
#include <taglib/flacfile.h>
#include <taglib/flacpicture.h>
#include <taglib/id3v2framefactory.h>
#include <taglib/id3v2tag.h>
#include <taglib/infotag.h>
#include <taglib/mp4coverart.h>
#include <taglib/mp4file.h>
#include <taglib/mp4tag.h>
#include <taglib/mpegfile.h>
#include <taglib/opusfile.h>
#include <taglib/tbytevectorstream.h>
#include <taglib/tdebuglistener.h>
#include <taglib/tpropertymap.h>
#include <taglib/vorbisfile.h>
#include <taglib/wavfile.h>
#include <taglib/xiphcomment.h>

namespace {

// TagLib reports what it cannot parse on stderr; a damaged file is our own message instead.
class SilentTagLib : public TagLib::DebugListener
{
public:
    void printMessage(const TagLib::String &) override { }
};

void silenceTagLib()
{
    static SilentTagLib listener;
    static const bool set = [] {
        TagLib::setDebugListener(&listener);
        return true;
    }();
    (void)set;
}

std::string utf8(const TagLib::String &text)
{
    return cleanTagText(text.to8Bit(true));
}

std::string firstProperty(const TagLib::PropertyMap &properties, const char *key)
{
    const auto found = properties.find(key);
    if (found == properties.end() || found->second.isEmpty())
        return {};
    return utf8(found->second.front());
}

// "2", "2/3", " 2 of 3": the leading number, or 0.
int leadingNumber(const std::string &text)
{
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    int value = 0;
    bool any = false;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        if (value > 9999)
            return 0;
        value = value * 10 + (text[i] - '0');
        any = true;
    }
    return any ? value : 0;
}

std::string bytesOf(const TagLib::ByteVector &data)
{
    return std::string(data.data(), data.size());
}

// Keeps the first usable picture, or replaces it by a front cover.
class CoverChoice
{
public:
    void offer(const TagLib::ByteVector &data, bool front)
    {
        if (haveFront_)
            return;
        std::string bytes = bytesOf(data);
        std::string extension = pictureExtensionOf(bytes);
        if (extension.empty())
            return;
        if (!cover_ || front) {
            cover_ = EmbeddedCover {std::move(bytes), std::move(extension)};
            haveFront_ = front;
        }
    }
    std::optional<EmbeddedCover> take() { return std::move(cover_); }

private:
    std::optional<EmbeddedCover> cover_;
    bool haveFront_ = false;
};

void offerId3v2(CoverChoice &choice, TagLib::ID3v2::Tag *tag)
{
    if (!tag)
        return;
    for (TagLib::ID3v2::Frame *frame : tag->frameList("APIC")) {
        const auto *picture = dynamic_cast<TagLib::ID3v2::AttachedPictureFrame *>(frame);
        if (picture)
            choice.offer(picture->picture(),
                         picture->type() == TagLib::ID3v2::AttachedPictureFrame::FrontCover);
    }
}

void offerFlacPictures(CoverChoice &choice, const TagLib::List<TagLib::FLAC::Picture *> &pictures)
{
    for (const TagLib::FLAC::Picture *picture : pictures)
        choice.offer(picture->data(), picture->type() == TagLib::FLAC::Picture::FrontCover);
}

std::optional<EmbeddedCover> coverOf(TagLib::File *file)
{
    CoverChoice choice;
    if (auto *mpeg = dynamic_cast<TagLib::MPEG::File *>(file)) {
        if (mpeg->hasID3v2Tag())
            offerId3v2(choice, mpeg->ID3v2Tag());
    } else if (auto *wav = dynamic_cast<TagLib::RIFF::WAV::File *>(file)) {
        if (wav->hasID3v2Tag())
            offerId3v2(choice, wav->ID3v2Tag());
    } else if (auto *flac = dynamic_cast<TagLib::FLAC::File *>(file)) {
        offerFlacPictures(choice, flac->pictureList());
        if (flac->hasXiphComment())
            offerFlacPictures(choice, flac->xiphComment()->pictureList());
    } else if (auto *vorbis = dynamic_cast<TagLib::Ogg::Vorbis::File *>(file)) {
        if (vorbis->tag())
            offerFlacPictures(choice, vorbis->tag()->pictureList());
    } else if (auto *opus = dynamic_cast<TagLib::Ogg::Opus::File *>(file)) {
        if (opus->tag())
            offerFlacPictures(choice, opus->tag()->pictureList());
    } else if (auto *mp4 = dynamic_cast<TagLib::MP4::File *>(file)) {
        TagLib::MP4::Tag *tag = mp4->tag();
        if (tag && tag->contains("covr")) {
            // An MP4 file marks no picture as the front one: the first is the cover.
            for (const TagLib::MP4::CoverArt &art : tag->item("covr").toCoverArtList())
                choice.offer(art.data(), false);
        }
    }
    return choice.take();
}

std::string lowerExtension(const std::string &path)
{
    std::string extension = std::filesystem::path(path).extension().string();
    if (!extension.empty())
        extension.erase(0, 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

} // namespace

const std::vector<std::string> &audioFileExtensions()
{
    static const std::vector<std::string> extensions {"flac", "mp3", "ogg", "oga",
                                                      "opus", "m4a", "wav"};
    return extensions;
}

bool hasAudioExtension(const std::string &path)
{
    const std::string extension = lowerExtension(path);
    const auto &known = audioFileExtensions();
    return std::find(known.begin(), known.end(), extension) != known.end();
}

namespace {

// What one opened file's tags and stream say; nothing without a stream length.
std::optional<AudioFileTags> tagsOf(TagLib::File &file)
{
    AudioFileTags tags;
    if (const TagLib::Tag *tag = file.tag()) {
        tags.title = utf8(tag->title());
        tags.artist = utf8(tag->artist());
        tags.album = utf8(tag->album());
        tags.track = tag->track() <= 9999 ? static_cast<int>(tag->track()) : 0;
    }
    // A WAV file's tag is its ID3v2 tag; the RIFF INFO chunk that most tools write is apart.
    if (auto *wav = dynamic_cast<TagLib::RIFF::WAV::File *>(&file); wav && wav->hasInfoTag()) {
        const TagLib::RIFF::Info::Tag *info = wav->InfoTag();
        auto fill = [](std::string &field, const TagLib::String &value) {
            if (field.empty())
                field = utf8(value);
        };
        fill(tags.title, info->title());
        fill(tags.artist, info->artist());
        fill(tags.album, info->album());
        if (tags.track == 0 && info->track() <= 9999)
            tags.track = static_cast<int>(info->track());
    }
    const TagLib::PropertyMap properties = file.properties();
    tags.albumArtist = firstProperty(properties, "ALBUMARTIST");
    tags.disc = leadingNumber(firstProperty(properties, "DISCNUMBER"));
    if (const TagLib::AudioProperties *audio = file.audioProperties())
        tags.lengthMs = audio->lengthInMilliseconds();
    // TagLib takes a file whose tag it can read for valid even when it finds no audio stream
    // after it: without a length there is no track.
    if (tags.lengthMs <= 0)
        return std::nullopt;
    return tags;
}

// A file in memory opened as the format its extension names, as TagLib's FileRef opens a file
// on disk by its name; null for another extension or bytes TagLib takes for no valid file.
std::unique_ptr<TagLib::File> openStream(TagLib::IOStream *stream, const std::string &extension,
                                         bool readProperties)
{
    constexpr auto style = TagLib::AudioProperties::Average;
    TagLib::ID3v2::FrameFactory *frames = TagLib::ID3v2::FrameFactory::instance();
    std::unique_ptr<TagLib::File> file;
    if (extension == "mp3")
        file = std::make_unique<TagLib::MPEG::File>(stream, frames, readProperties, style);
    else if (extension == "flac")
        file = std::make_unique<TagLib::FLAC::File>(stream, frames, readProperties, style);
    else if (extension == "ogg" || extension == "oga")
        file = std::make_unique<TagLib::Ogg::Vorbis::File>(stream, readProperties, style);
    else if (extension == "opus")
        file = std::make_unique<TagLib::Ogg::Opus::File>(stream, readProperties, style);
    else if (extension == "m4a")
        file = std::make_unique<TagLib::MP4::File>(stream, readProperties, style);
    else if (extension == "wav")
        file = std::make_unique<TagLib::RIFF::WAV::File>(stream, readProperties, style);
    if (!file || !file->isValid())
        return nullptr;
    return file;
}

// An audio file on disk opened for reading only, as the format its name or its first bytes
// name. TagLib opens a file by its name for writing whenever it may, and closing such a file
// tells whoever watches the folder (players, indexers) that the album changed; the stream is
// opened here and outlives the file TagLib reads from it.
class ReadOnlyAudioFile
{
public:
    ReadOnlyAudioFile(const std::string &path, bool readProperties)
        : stream_(path)
    {
        if (stream_.isOpen())
            ref_ = TagLib::FileRef(&stream_, readProperties, TagLib::AudioProperties::Average);
    }
    ReadOnlyAudioFile(const ReadOnlyAudioFile &) = delete;
    ReadOnlyAudioFile &operator=(const ReadOnlyAudioFile &) = delete;
    ~ReadOnlyAudioFile() = default;

    // The opened file, or null when it cannot be read as audio.
    TagLib::File *file() const { return ref_.isNull() ? nullptr : ref_.file(); }

private:
    ReadOnlyFileStream stream_;
    TagLib::FileRef ref_;
};

} // namespace

std::optional<AudioFileTags> readAudioFileTags(const std::string &path)
{
    silenceTagLib();
    const ReadOnlyAudioFile audio(path, true);
    TagLib::File *file = audio.file();
    if (!file)
        return std::nullopt;
    return tagsOf(*file);
}

std::optional<AudioFileTags> readAudioTags(const std::string &bytes, const std::string &extension)
{
    silenceTagLib();
    TagLib::ByteVectorStream stream(
        TagLib::ByteVector(bytes.data(), static_cast<unsigned>(bytes.size())));
    const std::unique_ptr<TagLib::File> file = openStream(&stream, extension, true);
    if (!file)
        return std::nullopt;
    return tagsOf(*file);
}

std::optional<EmbeddedCover> embeddedCoverOf(const std::string &bytes, const std::string &extension)
{
    silenceTagLib();
    TagLib::ByteVectorStream stream(
        TagLib::ByteVector(bytes.data(), static_cast<unsigned>(bytes.size())));
    const std::unique_ptr<TagLib::File> file = openStream(&stream, extension, false);
    if (!file)
        return std::nullopt;
    return coverOf(file.get());
}

std::optional<EmbeddedCover> findEmbeddedCover(const std::vector<std::string> &audioFiles)
{
    silenceTagLib();
    for (const std::string &path : audioFiles) {
        const ReadOnlyAudioFile audio(path, false);
        if (!audio.file())
            continue;
        if (auto cover = coverOf(audio.file()))
            return cover;
    }
    return std::nullopt;
}

std::string pictureExtensionOf(const std::string &bytes)
{
    if (bytes.size() >= 3 && bytes.compare(0, 3, "\xFF\xD8\xFF") == 0)
        return "jpg";
    if (bytes.size() >= 8 && bytes.compare(0, 8, "\x89PNG\r\n\x1A\n") == 0)
        return "png";
    return {};
}
