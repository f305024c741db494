#pragma once

#include <cstdint>
#include <string>
#include <taglib/taglib.h>
#include <taglib/tiostream.h>
#include <vector>

// An audio file on disk as TagLib reads it, opened for reading only through one descriptor.
// TagLib's own file stream asks the system for the position and the size around every read;
// here both are kept, and small reads are served from one block of the file read ahead, so
// that reading a file's tags costs a handful of system calls. Writing is refused. Only
// regular files open: a pipe or a device with an audio file's name is not read.
class ReadOnlyFileStream : public TagLib::IOStream
{
public:
#if TAGLIB_MAJOR_VERSION >= 2
    using Offset = TagLib::offset_t;
    using Size = std::size_t;
    using Start = TagLib::offset_t;
#else
    using Offset = long;
    using Size = unsigned long;
    using Start = unsigned long;
#endif

    explicit ReadOnlyFileStream(std::string path);
    ReadOnlyFileStream(const ReadOnlyFileStream &) = delete;
    ReadOnlyFileStream &operator=(const ReadOnlyFileStream &) = delete;
    ~ReadOnlyFileStream() override;

    TagLib::FileName name() const override;
    TagLib::ByteVector readBlock(Size length) override;
    void writeBlock(const TagLib::ByteVector &data) override;
    void insert(const TagLib::ByteVector &data, Start start = 0, Size replace = 0) override;
    void removeBlock(Start start = 0, Size length = 0) override;
    bool readOnly() const override;
    bool isOpen() const override;
    void seek(Offset offset, Position p = Beginning) override;
    Offset tell() const override;
    Offset length() override;
    void truncate(Offset length) override;

    // Bytes a read of this size or smaller is served from the block read ahead.
    static constexpr std::int64_t kBlockBytes = std::int64_t {16} * 1024;

private:
    // Copies [at, at + count) of the file to out; false when the file gives fewer bytes.
    bool readAt(std::int64_t at, char *out, std::int64_t count) const;

    std::string path_;
    int fd_ = -1;
    std::int64_t size_ = 0;
    std::int64_t position_ = 0;
    std::vector<char> block_;
    std::int64_t blockStart_ = 0; // where block_ starts in the file
};
