/*
 * Implements the read-only TagLib stream over one POSIX descriptor: the constructor opens and
 * checks the file and records its size once, seek and tell only move position_, and readBlock
 * serves reads from block_ or through readAt. The write, insert, remove and truncate calls do
 * nothing and readOnly reports true.
 */
#include "ReadOnlyFileStream.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

ReadOnlyFileStream::ReadOnlyFileStream(std::string path)
    : path_(std::move(path))
{
    // Not blocking, so that a pipe named like an audio file does not hold the open; it is
    // refused right after.
    fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd_ < 0)
        return;
    struct stat status
    {
    };
    // A directory, pipe or device fails here and leaves the stream closed, so isOpen is false and
    // every read is empty.
    if (::fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd_);
        fd_ = -1;
        return;
    }
    // The size is taken once at open; a file that shrinks later makes readAt fail rather than
    // return short data.
    size_ = static_cast<std::int64_t>(status.st_size);
}

ReadOnlyFileStream::~ReadOnlyFileStream()
{
    if (fd_ >= 0)
        ::close(fd_);
}

TagLib::FileName ReadOnlyFileStream::name() const
{
    return path_.c_str();
}

bool ReadOnlyFileStream::readAt(std::int64_t at, char *out, std::int64_t count) const
{
    while (count > 0) {
        // pread does not move a file offset, so position_ alone tracks where TagLib is; a short
        // read loops, EINTR retries, and 0 or an error fails.
        const ssize_t got = ::pread(fd_, out, static_cast<std::size_t>(count), at);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        out += got;
        at += got;
        count -= got;
    }
    return true;
}

TagLib::ByteVector ReadOnlyFileStream::readBlock(Size length)
{
    if (fd_ < 0 || length == 0 || position_ >= size_)
        return {};
    // A ByteVector holds at most 4 GiB less a byte.
    const auto wanted = std::min<std::int64_t>(
        {size_ - position_, static_cast<std::int64_t>(std::min<Size>(length, UINT32_MAX))});
    const auto blockEnd = blockStart_ + static_cast<std::int64_t>(block_.size());
    // Example: at position 100 with an empty block, a 4-byte read fills block_ with up to 16 KiB
    // from 100, and a following 100-byte read at 104 is copied from it with no system call.
    if (wanted <= kBlockBytes && (position_ < blockStart_ || position_ + wanted > blockEnd)) {
        // The block read ahead from here on; the file ends where fewer bytes come.
        block_.resize(static_cast<std::size_t>(std::min(kBlockBytes, size_ - position_)));
        blockStart_ = position_;
        if (!readAt(blockStart_, block_.data(), static_cast<std::int64_t>(block_.size()))) {
            block_.clear();
            return {};
        }
    }
    TagLib::ByteVector bytes(static_cast<unsigned int>(wanted), '\0');
    // A read above kBlockBytes goes straight to the file and leaves block_ as it is.
    if (wanted <= kBlockBytes) {
        std::memcpy(bytes.data(), block_.data() + (position_ - blockStart_),
                    static_cast<std::size_t>(wanted));
    } else if (!readAt(position_, bytes.data(), wanted)) {
        return {};
    }
    position_ += wanted;
    return bytes;
}

void ReadOnlyFileStream::writeBlock(const TagLib::ByteVector &) { }

void ReadOnlyFileStream::insert(const TagLib::ByteVector &, Start, Size) { }

void ReadOnlyFileStream::removeBlock(Start, Size) { }

bool ReadOnlyFileStream::readOnly() const
{
    return true;
}

bool ReadOnlyFileStream::isOpen() const
{
    return fd_ >= 0;
}

void ReadOnlyFileStream::seek(Offset offset, Position p)
{
    if (fd_ < 0)
        return;
    std::int64_t from = 0;
    if (p == Current)
        from = position_;
    else if (p == End)
        from = size_;
    const std::int64_t to = from + static_cast<std::int64_t>(offset);
    // As a seek before the start fails, the position stays; past the end is allowed.
    if (to >= 0)
        position_ = to;
}

ReadOnlyFileStream::Offset ReadOnlyFileStream::tell() const
{
    // A closed stream reports position and length 0.
    return fd_ < 0 ? 0 : static_cast<Offset>(position_);
}

ReadOnlyFileStream::Offset ReadOnlyFileStream::length()
{
    return fd_ < 0 ? 0 : static_cast<Offset>(size_);
}

void ReadOnlyFileStream::truncate(Offset) { }
