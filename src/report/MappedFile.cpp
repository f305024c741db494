#include "MappedFile.h"

#include "PictureErrors.h"

#include <QFile>
#include <QString>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// No picture within kMaxBitmapBytes needs a file larger than this (RLE at its worst takes two
// bytes per pixel of an 8-bit picture, i.e. half the decoded 32-bit size, plus row ends).
constexpr qint64 kMaxBitmapFileBytes = kMaxBitmapBytes + 16LL * 1024 * 1024;

} // namespace

// The type is checked on the path first, so that opening never touches a device or waits for a
// FIFO's writer, and again on the open descriptor, in case the path was replaced in between.
qint64 openRegularFile(const std::string &path, QFile &file)
{
    if (path.empty())
        throwCannotOpen(path);
    const QByteArray native = QFile::encodeName(QString::fromStdString(path));
    struct stat info
    {
    };
    if (::stat(native.constData(), &info) != 0 || !S_ISREG(info.st_mode))
        throwCannotOpen(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        throwCannotOpen(path);
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)
        || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throwCannotOpen(path);
    }
    if (info.st_size > kMaxBitmapFileBytes)
        throw EBitmapTooLarge("Bitmap image is too large");
    return info.st_size;
}

qint64 readInto(QFile &file, char *data, qint64 size, const std::string &path)
{
    qint64 length = 0;
    if (!file.seek(0))
        throwCannotOpen(path);
    while (length < size) {
        const qint64 got = file.read(data + length, size - length);
        if (got < 0)
            throwCannotOpen(path);
        if (got == 0)
            break;
        length += got;
    }
    return length;
}

void *mapBuffer(std::size_t bytes)
{
    void *memory
        = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        return nullptr;
#ifdef MADV_HUGEPAGE
    ::madvise(memory, bytes, MADV_HUGEPAGE);
#endif
    return memory;
}

FileBytes::FileBytes(qint64 size)
    : size_(std::size_t(size))
    , memory_(size >= kHugeBufferFrom ? mapBuffer(size_) : nullptr)
{
    if (!memory_)
        heap_.resize(qsizetype(size));
}

FileBytes::~FileBytes()
{
    if (memory_)
        ::munmap(memory_, size_);
}

QByteArray FileBytes::view(qint64 length) const
{
    return memory_ ? QByteArray::fromRawData(static_cast<const char *>(memory_), length)
                   : heap_.left(length);
}

FileIdentity FileIdentity::of(const std::string &path)
{
    FileIdentity id;
    struct stat info
    {
    };
    if (::stat(QFile::encodeName(QString::fromStdString(path)).constData(), &info) == 0
        && S_ISREG(info.st_mode)) {
        id.device = info.st_dev;
        id.inode = info.st_ino;
        id.size = info.st_size;
        id.modified = info.st_mtim;
    }
    return id;
}
