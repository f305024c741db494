#pragma once

#include "ImagePicture.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

// The file cannot be opened: it is missing, unreadable, or not a regular file (a folder, FIFO,
// device or socket is never opened, so a stored path naming one cannot block the program).
// Message "Cannot open file <path>".
class EFOpenError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The file is no picture the reader can decode, its content is not the format its name says,
// or its data stops before its header says it should. Message "Bitmap image is not valid" for
// a file named as a Windows bitmap, "Image file is not valid" for any other.
class EInvalidGraphic : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The picture is well formed but would need more memory than a picture may take.
// Message "Bitmap image is too large (<width> × <height> pixels)".
class EBitmapTooLarge : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class QByteArray;

// Decoded pictures larger than this are refused before any pixel memory is taken: a 16384 x
// 16384 picture at 4 bytes a pixel, far more than any print of a CD insert can use.
inline constexpr long long kMaxBitmapBytes = 1024LL * 1024 * 1024;

// The picture formats the program reads. Each has its own file name extensions, and a file's
// content must be in the format its extension names.
enum class PictureFormat { Bmp, Png, Jpeg };

// The format a file name's extension names: ".bmp"; ".png"; ".jpg" or ".jpeg"; in any letter
// case. None for any other name.
std::optional<PictureFormat> pictureFormatOfName(const std::string &path);
// The format the bytes are in, judged by their first bytes only; none when they are in no
// format the program reads (an SVG, GIF or TIFF, text, a truncated signature).
std::optional<PictureFormat> pictureFormatOfContent(const QByteArray &bytes);
// The file name extension the program gives a picture of that format: "bmp", "png", "jpg".
const char *pictureFormatExtension(PictureFormat format);

// Loads a picture file: a Windows bitmap (every bit depth, RLE and bit-field compression, OS/2
// headers) named .bmp, a PNG named .png, a JPEG named .jpg or .jpeg. The decoder is chosen by
// the content, which must be the format the name says. Throws one of the errors above (or
// EOutOfMemory), never returns null.
std::shared_ptr<const ImagePicture> readBitmapFile(const std::string &path);

// A picture file read on a worker thread while its owner does something else: a design load
// reads its picture while it lays out its text. read() of the same file (same device, inode,
// size and modification time when the read ahead started and when it ended) takes the result,
// or the error, over instead of reading the file again; another file, or one changed in
// between, is read anew. Destroying it waits for the worker, so that none outlives its owner.
class PictureReadAhead
{
public:
    explicit PictureReadAhead(const std::string &path);
    ~PictureReadAhead();
    PictureReadAhead(const PictureReadAhead &) = delete;
    PictureReadAhead &operator=(const PictureReadAhead &) = delete;

    // What readBitmapFile(path) gives. The read ahead is handed over once at most: a later
    // call reads the file again.
    std::shared_ptr<const ImagePicture> read(const std::string &path);

private:
    struct Worker;
    std::unique_ptr<Worker> worker_;
};

// Decodes the bytes of a picture file named in the given format as readBitmapFile does,
// refusing a picture that would decode to more than maxBytes. Throws EInvalidGraphic or
// EBitmapTooLarge, never returns null.
std::shared_ptr<const ImagePicture> decodePicture(const QByteArray &data, PictureFormat format,
                                                  long long maxBytes = kMaxBitmapBytes);
// The same for the bytes of a file named .bmp.
std::shared_ptr<const ImagePicture> decodeBitmap(const QByteArray &data,
                                                 long long maxBytes = kMaxBitmapBytes);
