#pragma once

// The picture file on the system's side: opening only regular files, reading them whole,
// memory taken straight from the system in huge pages for large files and pictures, and what
// identifies a file's content without reading it.

#include <QByteArray>
#include <QtGlobal>
#include <cstddef>
#include <ctime>
#include <string>
#include <sys/types.h>

class QFile;

// Memory for a large picture and for the file it comes from, taken straight from the system
// in huge pages where it allows them: a 200 MB picture is then a few hundred page faults
// instead of a hundred thousand, which is most of the time its load takes. Anonymous mapped
// memory comes zeroed from the system. Small pictures and files use the ordinary heap.
inline constexpr qint64 kHugeBufferFrom = 8LL * 1024 * 1024;

// Anonymous memory of at least `bytes`, in huge pages where the system allows them, or null
// when the system gives none. Released with munmap.
void *mapBuffer(std::size_t bytes);

// Opens a regular file for reading into `file` and gives its size. Throws EFOpenError for a
// path that names no regular file or cannot be opened, EBitmapTooLarge for a file larger than
// any picture within the limit needs.
qint64 openRegularFile(const std::string &path, QFile &file);

// Reads up to `size` bytes from the start of the file into `data`; gives how many it read. A
// file that grows while it is read is read as far as its size when opened; one that shrinks,
// as far as it goes. Throws EFOpenError when reading fails.
qint64 readInto(QFile &file, char *data, qint64 size, const std::string &path);

// The bytes of a file, in mapped memory when it is large.
class FileBytes
{
public:
    explicit FileBytes(qint64 size);
    ~FileBytes();
    FileBytes(const FileBytes &) = delete;
    FileBytes &operator=(const FileBytes &) = delete;

    char *data() { return memory_ ? static_cast<char *>(memory_) : heap_.data(); }
    // A view of the bytes, valid while this object lives.
    QByteArray view(qint64 length) const;

private:
    std::size_t size_;
    void *memory_;
    QByteArray heap_;
};

// What identifies the content of a file without reading it.
struct FileIdentity
{
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    timespec modified {};

    // The regular file at the path as it is now; unknown when there is none.
    static FileIdentity of(const std::string &path);
    bool known() const { return size >= 0; }
    bool operator==(const FileIdentity &o) const
    {
        return device == o.device && inode == o.inode && size == o.size
            && modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
    }
};
