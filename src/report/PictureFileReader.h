#pragma once

// A picture file, or the bytes of one, turned into a picture within the size limit, or into an
// error that says why not. Large files and pictures are read through mapped memory.

#include "ImagePicture.h"
#include "PictureErrors.h"
#include "PictureFormat.h"

#include <memory>
#include <string>

class QByteArray;

// Loads a picture file: a Windows bitmap (every bit depth, RLE and bit-field compression, OS/2
// headers) named .bmp, a PNG named .png, a JPEG named .jpg or .jpeg. The decoder is chosen by
// the content, which must be the format the name says. Throws one of the errors of
// PictureErrors.h (or EOutOfMemory), never returns null.
std::shared_ptr<const ImagePicture> readPictureFile(const std::string &path);

// Decodes the bytes of a picture file named in the given format as readPictureFile does,
// refusing a picture that would decode to more than maxBytes. Throws EInvalidGraphic or
// EBitmapTooLarge, never returns null.
std::shared_ptr<const ImagePicture> decodePicture(const QByteArray &data, PictureFormat format,
                                                  long long maxBytes = kMaxBitmapBytes);
