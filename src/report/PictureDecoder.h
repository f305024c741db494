#pragma once

// Decoding a picture once its format is known: the checks that its bytes are whole and within
// the size limit, then Qt's decoder of that format alone, into the pixel memory given.

#include "ImagePicture.h"
#include "PictureFormat.h"
#include "PixelMemory.h"

#include <QtGlobal>
#include <memory>

class QByteArray;
class QIODevice;

// Decodes the device with the decoder of the format only, refusing a picture over maxBytes
// (EBitmapTooLarge). A JPEG comes out turned as its EXIF orientation says. Null when the
// decoder fails.
QImage decodeDevice(QIODevice &device, PictureFormat format, qint64 maxBytes, PixelMemory pixels);

// Decodes the bytes of a file named in that format after checking that they are whole and in
// that format (a PNG or JPEG named as a bitmap gets a message saying what to name it). Throws
// EInvalidGraphic or EBitmapTooLarge, never returns null.
std::shared_ptr<const ImagePicture> decodePictureBytes(const QByteArray &data, PictureFormat format,
                                                       qint64 maxBytes, PixelMemory pixels);
