#include "BitmapReader.h"

#include "OutOfMemory.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImageReader>
#include <QLoggingCategory>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <exception>
#include <fcntl.h>
#include <future>
#include <memory>
#include <mutex>
#include <new>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// No picture within kMaxBitmapBytes needs a file larger than this (RLE at its worst takes two
// bytes per pixel of an 8-bit picture, i.e. half the decoded 32-bit size, plus row ends).
constexpr qint64 kMaxBitmapFileBytes = kMaxBitmapBytes + 16LL * 1024 * 1024;

[[noreturn]] void cannotOpen(const std::string &path)
{
    throw EFOpenError("Cannot open file " + path);
}

[[noreturn]] void notValid(PictureFormat format = PictureFormat::Bmp)
{
    throw EInvalidGraphic(format == PictureFormat::Bmp ? "Bitmap image is not valid"
                                                       : "Image file is not valid");
}

[[noreturn]] void tooLarge(qint64 width, qint64 height)
{
    throw EBitmapTooLarge("Bitmap image is too large (" + std::to_string(width) + " \u00d7 "
                          + std::to_string(height) + " pixels)");
}

void checkPixelCount(qint64 width, qint64 height, qint64 maxBytes, int bytesPerPixel = 4)
{
    // Compared by division so that no product can overflow.
    if (width > 0 && height > 0 && width > maxBytes / bytesPerPixel / height)
        tooLarge(width, height);
}

// Bytes a decoded pixel takes: 4 for every format up to 32 bits (a picture may be converted
// to 32 bits when it is shown), more for 16 bits a channel.
int decodedBytesPerPixel(QImage::Format format)
{
    if (format == QImage::Format_Invalid)
        return 4;
    return std::max(4, QImage::toPixelFormat(format).bitsPerPixel() / 8);
}

// The ordinary decode: the file's bytes and the decoded pixels on the heap.

// Where a decoder puts the pixels of an image of that size and format: an image for it to fill
// in place, every pixel 0 to begin with, or null when the size or format is not known (the
// decoder then allocates its own). Throws std::bad_alloc when the memory cannot be had.
using PixelMemory = QImage (*)(QSize size, QImage::Format format);

// Bytes of an image of that size and format; -1 when either is not known.
qint64 imageBytes(QSize size, QImage::Format format, qint64 *bytesPerLine = nullptr)
{
    if (!size.isValid() || size.isEmpty() || format == QImage::Format_Invalid)
        return -1;
    const int depth = QImage::toPixelFormat(format).bitsPerPixel();
    const qint64 perLine = (qint64(size.width()) * depth + 31) / 32 * 4;
    if (bytesPerLine)
        *bytesPerLine = perLine;
    return perLine * size.height();
}

// Pixels on the heap. They start at 0: the decoders leave pixels that the file never sets as
// they find them (a run-length bitmap that ends early or jumps over pixels), and those then
// show palette entry 0 (or black) instead of whatever the memory held.
QImage zeroedImage(QSize size, QImage::Format format)
{
    const qint64 bytes = imageBytes(size, format);
    if (bytes < 0 || bytes > kMaxBitmapBytes)
        return {};
    QImage image(size, format);
    if (image.isNull())
        throw std::bad_alloc();
    image.fill(0);
    return image;
}

// Opens a regular file for reading. The type is checked on the path first, so that opening
// never touches a device or waits for a FIFO's writer, and again on the open descriptor, in
// case the path was replaced in between. Gives the file's size when opened.
qint64 openRegularFile(const std::string &path, QFile &file)
{
    if (path.empty())
        cannotOpen(path);
    const QByteArray native = QFile::encodeName(QString::fromStdString(path));
    struct stat info
    {
    };
    if (::stat(native.constData(), &info) != 0 || !S_ISREG(info.st_mode))
        cannotOpen(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        cannotOpen(path);
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)
        || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        cannotOpen(path);
    }
    if (info.st_size > kMaxBitmapFileBytes)
        throw EBitmapTooLarge("Bitmap image is too large");
    return info.st_size;
}

// Reads up to `size` bytes from the start of the file into `data`; gives how many it read. A
// file that grows while it is read is read as far as its size when opened; one that shrinks,
// as far as it goes.
qint64 readInto(QFile &file, char *data, qint64 size, const std::string &path)
{
    qint64 length = 0;
    if (!file.seek(0))
        cannotOpen(path);
    while (length < size) {
        const qint64 got = file.read(data + length, size - length);
        if (got < 0)
            cannotOpen(path);
        if (got == 0)
            break;
        length += got;
    }
    return length;
}

std::uint32_t u16(const QByteArray &d, qsizetype at)
{
    return static_cast<std::uint8_t>(d[at]) | static_cast<std::uint8_t>(d[at + 1]) << 8;
}

std::uint32_t u32(const QByteArray &d, qsizetype at)
{
    return u16(d, at) | u16(d, at + 2) << 16;
}

enum class BmpCompression { None, Rle8, Rle4 };

struct BmpLayout
{
    qint64 width = 0;
    qint64 height = 0; // rows, whatever the order they are stored in
    int bitCount = 0;
    BmpCompression compression = BmpCompression::None;
    qint64 dataOffset = 0;
};

// Reads the file and info headers (all little-endian). Only the layouts Qt decodes pass.
BmpLayout parseBmpHeaders(const QByteArray &d)
{
    constexpr qsizetype kFileHeader = 14;
    if (d.size() < kFileHeader + 12)
        notValid();
    BmpLayout l;
    l.dataOffset = u32(d, 10);
    const std::uint32_t infoSize = u32(d, 14);
    if (d.size() < kFileHeader + qint64(infoSize))
        notValid();
    std::uint32_t compression = 0;
    if (infoSize == 12) { // OS/2 1.x: unsigned 16-bit sizes, never compressed
        l.width = u16(d, 18);
        l.height = u16(d, 20);
        l.bitCount = int(u16(d, 24));
    } else if (infoSize == 40 || infoSize == 52 || infoSize == 56 || infoSize == 64
               || infoSize == 108 || infoSize == 124) {
        l.width = static_cast<std::int32_t>(u32(d, 18));
        l.height = std::llabs(static_cast<std::int32_t>(u32(d, 22))); // negative: top-down
        l.bitCount = int(u16(d, 28));
        compression = u32(d, 30);
    } else {
        notValid();
    }
    if (l.width <= 0 || l.height <= 0 || l.dataOffset < kFileHeader + qint64(infoSize)
        || l.dataOffset > d.size())
        notValid();
    switch (l.bitCount) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
        break;
    default:
        notValid();
    }
    switch (compression) {
    case 0: // BI_RGB
    case 3: // BI_BITFIELDS
        l.compression = BmpCompression::None;
        break;
    case 1:
        l.compression = BmpCompression::Rle8;
        if (l.bitCount != 8)
            notValid();
        break;
    case 2:
        l.compression = BmpCompression::Rle4;
        if (l.bitCount != 4)
            notValid();
        break;
    default: // embedded JPEG or PNG and unknown kinds: nothing Qt decodes
        notValid();
    }
    return l;
}

// Uncompressed rows are padded to 4 bytes; all of them must be in the file. Qt itself would
// return a picture with the missing rows left blank.
void checkRowsPresent(const BmpLayout &l, qint64 fileSize)
{
    const qint64 stride = (l.width * l.bitCount + 31) / 32 * 4;
    const qint64 available = fileSize - l.dataOffset;
    if (l.height > available / stride)
        notValid();
}

// Walks the run-length codes up to the end-of-bitmap mark (or past the last row) without
// decoding, so that a stream cut short is refused instead of decoded into a partial picture.
void checkRunLengthComplete(const BmpLayout &l, const QByteArray &d)
{
    qsizetype at = l.dataOffset;
    qint64 row = 0;
    const auto need = [&](qsizetype bytes) {
        if (d.size() - at < bytes)
            notValid();
    };
    while (row < l.height) {
        need(2);
        const int count = static_cast<std::uint8_t>(d[at]);
        const int code = static_cast<std::uint8_t>(d[at + 1]);
        at += 2;
        if (count > 0)
            continue; // a run of one value
        if (code == 0) { // end of row
            ++row;
        } else if (code == 1) { // end of bitmap
            return;
        } else if (code == 2) { // move right and down
            need(2);
            row += static_cast<std::uint8_t>(d[at + 1]);
            at += 2;
        } else { // literal pixels, padded to a 16-bit boundary
            qsizetype bytes = l.compression == BmpCompression::Rle8 ? code : (code + 1) / 2;
            bytes += bytes & 1;
            need(bytes);
            at += bytes;
        }
    }
}

std::uint32_t u32be(const QByteArray &d, qsizetype at)
{
    return std::uint32_t(static_cast<std::uint8_t>(d[at])) << 24
        | std::uint32_t(static_cast<std::uint8_t>(d[at + 1])) << 16
        | std::uint32_t(static_cast<std::uint8_t>(d[at + 2])) << 8
        | std::uint32_t(static_cast<std::uint8_t>(d[at + 3]));
}

constexpr char kPngSignature[] = "\x89PNG\r\n\x1a\n";
constexpr qsizetype kPngSignatureSize = 8;

// Walks the chunks (big-endian length, type, data, check sum) from the header chunk to the
// end chunk, so that a file cut short is refused instead of decoded in part.
void checkPngComplete(const QByteArray &d)
{
    qsizetype at = kPngSignatureSize;
    bool first = true;
    while (true) {
        if (d.size() - at < 12)
            notValid(PictureFormat::Png);
        const qint64 length = u32be(d, at);
        const QByteArray type = d.mid(at + 4, 4);
        if (length > 0x7fffffff || d.size() - at - 12 < length)
            notValid(PictureFormat::Png);
        if (first && (type != "IHDR" || length != 13))
            notValid(PictureFormat::Png);
        first = false;
        at += 12 + qsizetype(length);
        if (type == "IEND")
            return;
    }
}

// Walks the markers from start of image to end of image, skipping each segment by its length
// and the coded data after each start of scan, so that a file cut short is refused: the JPEG
// decoder would fill the missing part with grey and call it a picture.
void checkJpegComplete(const QByteArray &d)
{
    const auto byteAt = [&](qsizetype at) {
        return static_cast<std::uint8_t>(d[at]);
    };
    qsizetype at = 2; // after start of image
    while (true) {
        if (at >= d.size() || byteAt(at) != 0xFF)
            notValid(PictureFormat::Jpeg);
        while (at < d.size() && byteAt(at) == 0xFF) // a marker may be preceded by fill bytes
            ++at;
        if (at >= d.size())
            notValid(PictureFormat::Jpeg);
        const int marker = byteAt(at++);
        if (marker == 0xD9) // end of image
            return;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue; // no length follows
        if (d.size() - at < 2)
            notValid(PictureFormat::Jpeg);
        const qsizetype length = qsizetype(byteAt(at)) << 8 | byteAt(at + 1);
        if (length < 2 || d.size() - at < length)
            notValid(PictureFormat::Jpeg);
        at += length;
        if (marker != 0xDA) // start of scan: coded data follows
            continue;
        // In the coded data 0xFF is followed by 0 (a stuffed byte) or a restart marker; any
        // other byte after it is the next marker.
        while (true) {
            at = d.indexOf(char(0xFF), at);
            if (at < 0 || at + 1 >= d.size())
                notValid(PictureFormat::Jpeg);
            const int next = byteAt(at + 1);
            if (next == 0x00 || (next >= 0xD0 && next <= 0xD7))
                at += 2;
            else if (next == 0xFF)
                at += 1;
            else
                break;
        }
    }
}

const char *qtFormatName(PictureFormat format)
{
    switch (format) {
    case PictureFormat::Png:
        return "png";
    case PictureFormat::Jpeg:
        return "jpeg";
    case PictureFormat::Bmp:
        break;
    }
    return "bmp";
}

// The decoders' own notes on a damaged file ("Corrupt JPEG data", "libpng warning: iCCP: ...")
// say nothing the reader's message does not: Qt's image reading categories keep only their
// critical messages. Any filter installed before is asked for every other category.
QLoggingCategory::CategoryFilter formerCategoryFilter = nullptr;

void quietImageReading(QLoggingCategory *category)
{
    if (formerCategoryFilter)
        formerCategoryFilter(category);
    if (std::strncmp(category->categoryName(), "qt.gui.imageio", 14) == 0) {
        category->setEnabled(QtDebugMsg, false);
        category->setEnabled(QtInfoMsg, false);
        category->setEnabled(QtWarningMsg, false);
    }
}

// Decodes with the decoder of the format only: Qt would otherwise guess the format from the
// content and take any it has a plug-in for (an SVG drawn at whatever size it names). A JPEG
// comes out turned as its EXIF orientation says, as a camera or phone means it to be seen.
QImage decode(QIODevice &device, PictureFormat format, qint64 maxBytes, PixelMemory pixels)
{
    // Qt refuses on its own any picture over its allocation limit (128 MB by default); the
    // size checks here come first, so the limit is set to ours.
    static std::once_flag limitSet; // pictures may be read on a worker thread
    std::call_once(limitSet, [] {
        QImageReader::setAllocationLimit(int(kMaxBitmapBytes / (1024LL * 1024)));
        formerCategoryFilter = QLoggingCategory::installFilter(quietImageReading);
    });
    QImageReader reader(&device, qtFormatName(format));
    reader.setAutoDetectImageFormat(false);
    reader.setAutoTransform(format == PictureFormat::Jpeg);
    QSize size = reader.size();
    // The limit's message names the picture as it will be shown, turned.
    if (format == PictureFormat::Jpeg
        && reader.transformation().testFlag(QImageIOHandler::TransformationRotate90))
        size.transpose();
    // Qt's JPEG decoder announces a format it never set for some damaged headers; it allocates
    // its image itself, which the check after the read covers.
    const QImage::Format pixelFormat
        = format == PictureFormat::Jpeg ? QImage::Format_Invalid : reader.imageFormat();
    if (size.isValid())
        checkPixelCount(size.width(), size.height(), maxBytes, decodedBytesPerPixel(pixelFormat));
    // The decoder fills an image of the right size and format in place.
    QImage image = pixels(size, pixelFormat);
    if (!reader.read(&image))
        return {};
    // A decoder that took another size or format than it announced allocated its own image:
    // it must still be within the limit.
    checkPixelCount(image.width(), image.height(), maxBytes, decodedBytesPerPixel(image.format()));
    return image;
}

// Refuses bytes that are not whole: a picture cut short, or one whose header claims more pixels
// than maxBytes allows.
void checkComplete(const QByteArray &data, PictureFormat format, qint64 maxBytes)
{
    if (pictureFormatOfContent(data) != format)
        notValid(format);
    switch (format) {
    case PictureFormat::Bmp: {
        const BmpLayout layout = parseBmpHeaders(data);
        // The size its header claims is judged before whether the file holds that many rows.
        checkPixelCount(layout.width, layout.height, maxBytes);
        if (layout.compression == BmpCompression::None)
            checkRowsPresent(layout, data.size());
        if (layout.compression != BmpCompression::None)
            checkRunLengthComplete(layout, data);
        break;
    }
    case PictureFormat::Png:
        checkPngComplete(data);
        break;
    case PictureFormat::Jpeg:
        checkJpegComplete(data);
        break;
    }
}

std::shared_ptr<const ImagePicture> decodeWhole(const QByteArray &data, PictureFormat format,
                                                qint64 maxBytes, PixelMemory pixels)
{
    checkComplete(data, format, maxBytes);
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImage image = decode(buffer, format, maxBytes, pixels);
    if (image.isNull())
        notValid(format);
    return std::make_shared<const ImagePicture>(std::move(image));
}

// The decode of picture files: large files and large pictures in mapped memory.

// Memory for a large picture and for the file it comes from, taken straight from the system
// in huge pages where it allows them: a 200 MB picture is then a few hundred page faults
// instead of a hundred thousand, which is most of the time its load takes. Anonymous mapped
// memory comes zeroed from the system. Small pictures and files use the ordinary heap.
constexpr qint64 kHugeBufferFrom = 8LL * 1024 * 1024;

void releaseMapping(void *info)
{
    const auto *mapping = static_cast<const std::pair<void *, size_t> *>(info);
    ::munmap(mapping->first, mapping->second);
    delete mapping;
}

// Anonymous memory of at least `bytes`, or null when the system gives none.
void *mapBuffer(size_t bytes)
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

// Pixels of a large image in huge pages, of a small one (or when the system gives no mapping)
// on the heap.
QImage hugePageImage(QSize size, QImage::Format format)
{
    qint64 bytesPerLine = 0;
    const qint64 bytes = imageBytes(size, format, &bytesPerLine);
    if (bytes >= kHugeBufferFrom && bytes <= kMaxBitmapBytes) {
        if (void *memory = mapBuffer(size_t(bytes))) {
            auto *mapping = new std::pair<void *, size_t>(memory, size_t(bytes));
            return QImage(static_cast<uchar *>(memory), size.width(), size.height(),
                          qsizetype(bytesPerLine), format, releaseMapping, mapping);
        }
    }
    return zeroedImage(size, format);
}

// The bytes of a file, in mapped memory when it is large.
class FileBytes
{
public:
    explicit FileBytes(qint64 size)
        : size_(size_t(size))
        , memory_(size >= kHugeBufferFrom ? mapBuffer(size_) : nullptr)
    {
        if (!memory_)
            heap_.resize(qsizetype(size));
    }
    ~FileBytes()
    {
        if (memory_)
            ::munmap(memory_, size_);
    }
    FileBytes(const FileBytes &) = delete;
    FileBytes &operator=(const FileBytes &) = delete;

    char *data() { return memory_ ? static_cast<char *>(memory_) : heap_.data(); }
    // A view of the bytes, valid while this object lives.
    QByteArray view(qint64 length) const
    {
        return memory_ ? QByteArray::fromRawData(static_cast<const char *>(memory_), length)
                       : heap_.left(length);
    }

private:
    size_t size_;
    void *memory_;
    QByteArray heap_;
};

// A large uncompressed Windows bitmap is decoded straight from the file, without a copy of
// the file in memory: its headers and its size say all the checks need. Null when the file is
// of another kind, or its headers do not lie within their first bytes.
std::shared_ptr<const ImagePicture> streamedBitmap(QFile &file, qint64 size)
{
    constexpr qint64 kHeaderBytes = qint64 {64} * 1024;
    if (size < kHugeBufferFrom)
        return nullptr;
    const QByteArray head = file.read(kHeaderBytes);
    if (!head.startsWith("BM"))
        return nullptr;
    BmpLayout layout;
    try {
        layout = parseBmpHeaders(head);
    } catch (const EInvalidGraphic &) {
        return nullptr; // judged on the whole file
    }
    if (layout.compression != BmpCompression::None)
        return nullptr;
    checkPixelCount(layout.width, layout.height, kMaxBitmapBytes);
    checkRowsPresent(layout, size);
    if (!file.seek(0))
        notValid();
    QImage image = decode(file, PictureFormat::Bmp, kMaxBitmapBytes, hugePageImage);
    if (image.isNull())
        notValid();
    return std::make_shared<const ImagePicture>(std::move(image));
}

// Decodes the open picture file of `size` bytes, named in `format`, as decodePicture decodes
// its bytes, with its large parts in mapped memory: a large uncompressed bitmap straight from
// the file, any other large file read into mapped memory, and a large picture's pixels in huge
// pages. Small files and pictures take the ordinary heap.
std::shared_ptr<const ImagePicture>
decodeMappedWithHugePages(QFile &file, qint64 size, PictureFormat format, const std::string &path)
{
    if (format == PictureFormat::Bmp) {
        if (auto picture = streamedBitmap(file, size))
            return picture;
    }
    FileBytes bytes(size);
    const qint64 length = readInto(file, bytes.data(), size, path);
    return decodeWhole(bytes.view(length), format, kMaxBitmapBytes, hugePageImage);
}

std::shared_ptr<const ImagePicture> readPictureFile(const std::string &path)
{
    try {
        QFile file;
        const qint64 size = openRegularFile(path, file);
        const std::optional<PictureFormat> format = pictureFormatOfName(path);
        if (!format) // a name of no picture format: its content is not looked at
            throw EInvalidGraphic("Image file is not valid");
        return decodeMappedWithHugePages(file, size, *format, path);
    } catch (const std::bad_alloc &) {
        throw EOutOfMemory(outOfMemoryMessage("read the picture " + path));
    }
}

// What identifies the content of a file without reading it.
struct FileIdentity
{
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    timespec modified {};

    static FileIdentity of(const std::string &path)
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
    bool known() const { return size >= 0; }
    bool operator==(const FileIdentity &o) const
    {
        return device == o.device && inode == o.inode && size == o.size
            && modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
    }
};

} // namespace

std::shared_ptr<const ImagePicture> readBitmapFile(const std::string &path)
{
    return readPictureFile(path);
}

struct PictureReadAhead::Worker
{
    struct Outcome
    {
        std::shared_ptr<const ImagePicture> picture;
        std::exception_ptr error;
        FileIdentity after; // the file when the read ended; a file changed meanwhile is read again
    };

    FileIdentity before; // the file when the read started
    std::future<Outcome> outcome;
};

PictureReadAhead::PictureReadAhead(const std::string &path)
{
    FileIdentity before = FileIdentity::of(path);
    if (!before.known())
        return; // nothing to read ahead: the load reports the file as it finds it
    worker_ = std::make_unique<Worker>();
    worker_->before = before;
    worker_->outcome = std::async(std::launch::async, [path] {
        Worker::Outcome outcome;
        try {
            outcome.picture = readPictureFile(path);
        } catch (...) {
            outcome.error = std::current_exception();
        }
        outcome.after = FileIdentity::of(path);
        return outcome;
    });
}

// The future's shared state waits for the worker when it goes.
PictureReadAhead::~PictureReadAhead() = default;

std::shared_ptr<const ImagePicture> PictureReadAhead::read(const std::string &path)
{
    if (!worker_)
        return readPictureFile(path);
    const std::unique_ptr<Worker> worker = std::move(worker_);
    const FileIdentity now = FileIdentity::of(path);
    Worker::Outcome outcome = worker->outcome.get();
    if (!now.known() || !(now == worker->before) || !(outcome.after == now)) {
        outcome = {}; // another file, or this one changed: the read ahead's picture goes first
        return readPictureFile(path);
    }
    if (outcome.error)
        std::rethrow_exception(outcome.error);
    return outcome.picture;
}

std::optional<PictureFormat> pictureFormatOfName(const std::string &path)
{
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::nullopt;
    std::string extension = path.substr(dot + 1);
    for (char &c : extension) {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    if (extension == "bmp")
        return PictureFormat::Bmp;
    if (extension == "png")
        return PictureFormat::Png;
    if (extension == "jpg" || extension == "jpeg")
        return PictureFormat::Jpeg;
    return std::nullopt;
}

std::optional<PictureFormat> pictureFormatOfContent(const QByteArray &bytes)
{
    if (bytes.startsWith("BM"))
        return PictureFormat::Bmp;
    if (bytes.startsWith(QByteArray(kPngSignature, kPngSignatureSize)))
        return PictureFormat::Png;
    if (bytes.startsWith("\xFF\xD8\xFF"))
        return PictureFormat::Jpeg;
    return std::nullopt;
}

const char *pictureFormatExtension(PictureFormat format)
{
    switch (format) {
    case PictureFormat::Png:
        return "png";
    case PictureFormat::Jpeg:
        return "jpg";
    case PictureFormat::Bmp:
        break;
    }
    return "bmp";
}

std::shared_ptr<const ImagePicture> decodePicture(const QByteArray &data, PictureFormat format,
                                                  long long maxBytes)
{
    return decodeWhole(data, format, maxBytes, zeroedImage);
}

std::shared_ptr<const ImagePicture> decodeBitmap(const QByteArray &data, long long maxBytes)
{
    return decodePicture(data, PictureFormat::Bmp, maxBytes);
}

// Qt reads and writes PNG with libpng and leaves libpng's own error handler in place, which
// writes "libpng error: <reason>" to standard error before it gives up on a damaged file. The
// program says what is wrong in its own message, so the handler Qt sets up (none for errors,
// its own logging for warnings) is replaced here by one that gives up in the same way without
// a word. libpng is reached through the dynamic linker: this definition, in the program,
// comes before libpng's own for every library that calls it. Any other caller's handlers are
// kept as they are.
namespace {

struct png_struct_def;
using PngStruct = png_struct_def *;
using PngMessage = void (*)(PngStruct, const char *);

[[noreturn]] void quietPngError(PngStruct png, const char * /*message*/)
{
    // What libpng's own handler does after printing: back to the caller's set-up point.
    using LongJump = void (*)(PngStruct, int);
    static const auto longJump = reinterpret_cast<LongJump>(::dlsym(RTLD_DEFAULT, "png_longjmp"));
    if (longJump)
        longJump(png, 1);
    std::abort(); // libpng itself aborts when it cannot jump back
}

void quietPngWarning(PngStruct /*png*/, const char * /*message*/) { }

} // namespace

extern "C" void png_set_error_fn(PngStruct png, void *errorPointer, PngMessage errorHandler,
                                 PngMessage warningHandler)
{
    using SetErrorHandlers = void (*)(PngStruct, void *, PngMessage, PngMessage);
    static const auto libpngOwn
        = reinterpret_cast<SetErrorHandlers>(::dlsym(RTLD_NEXT, "png_set_error_fn"));
    if (!libpngOwn)
        std::abort(); // only libpng calls this, so libpng is loaded
    if (!errorHandler) { // Qt's way: libpng's printing error handler, Qt's warnings
        errorHandler = quietPngError;
        warningHandler = quietPngWarning;
    }
    libpngOwn(png, errorPointer, errorHandler, warningHandler);
}
