#pragma once

// The errors the picture reader raises, with the limit of a picture's size and the checks that
// raise them, so that every part of the reader words a failure the same way.

#include "AppError.h"
#include "PictureFormat.h"

#include <string>

// The file cannot be opened: it is missing, unreadable, or not a regular file (a folder, FIFO,
// device or socket is never opened, so a stored path naming one cannot block the program).
// Message "Cannot open file <path>".
class EFOpenError : public AppErrorOf<ErrorKind::Io>
{
public:
    using AppErrorOf::AppErrorOf;
};

// The file is no picture the reader can decode, its content is not the format its name says,
// or its data stops before its header says it should. Message "Bitmap image is not valid" for
// a file named as a Windows bitmap, "Image file is not valid" for any other.
class EInvalidGraphic : public AppErrorOf<ErrorKind::Parse>
{
public:
    using AppErrorOf::AppErrorOf;
};

// The picture is well formed but would need more memory than a picture may take.
// Message "Bitmap image is too large (<width> × <height> pixels)".
class EBitmapTooLarge : public AppErrorOf<ErrorKind::Limit>
{
public:
    using AppErrorOf::AppErrorOf;
};

// Decoded pictures larger than this are refused before any pixel memory is taken: a 16384 x
// 16384 picture at 4 bytes a pixel, far more than any print of a CD insert can use.
inline constexpr long long kMaxBitmapBytes = 1024LL * 1024 * 1024;

// Throws EFOpenError for the path.
[[noreturn]] void throwCannotOpen(const std::string &path);
// Throws EInvalidGraphic with the message of a file named in that format.
[[noreturn]] void throwPictureNotValid(PictureFormat format = PictureFormat::Bmp);
// Throws EBitmapTooLarge naming the size.
[[noreturn]] void throwPictureTooLarge(long long width, long long height);
// Throws EBitmapTooLarge when a picture of that size would take more than maxBytes at
// bytesPerPixel.
void checkPixelCount(long long width, long long height, long long maxBytes, int bytesPerPixel = 4);
