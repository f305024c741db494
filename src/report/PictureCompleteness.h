#pragma once

// The checks that a PNG or a JPEG is whole before it is decoded: Qt's decoders take a file cut
// short for a picture with its missing part left grey.

class QByteArray;

// Walks a PNG's chunks from the header chunk to the end chunk; throws EInvalidGraphic when the
// file is cut short or does not start with its header chunk.
void checkPngComplete(const QByteArray &d);
// Walks a JPEG's markers from start of image to end of image; throws EInvalidGraphic when the
// file is cut short.
void checkJpegComplete(const QByteArray &d);
