/*
 * Raises the picture reader's errors with their fixed messages, and refuses a picture whose pixel
 * count would pass a byte limit.
 */
#include "PictureErrors.h"

void throwCannotOpen(const std::string &path)
{
    throw EFOpenError("Cannot open file " + path);
}

void throwPictureNotValid(PictureFormat format)
{
    throw EInvalidGraphic(format == PictureFormat::Bmp ? "Bitmap image is not valid"
                                                       : "Image file is not valid");
}

void throwPictureTooLarge(long long width, long long height)
{
    throw EBitmapTooLarge("Bitmap image is too large (" + std::to_string(width) + " \u00d7 "
                          + std::to_string(height) + " pixels)");
}

// Zero or negative sizes pass unchecked. Example: maxBytes 1073741824 at 4 bytes and height 16384
// gives 16384, so width 16385 throws and 16384 passes.
void checkPixelCount(long long width, long long height, long long maxBytes, int bytesPerPixel)
{
    // Compared by division so that no product can overflow.
    if (width > 0 && height > 0 && width > maxBytes / bytesPerPixel / height)
        throwPictureTooLarge(width, height);
}
