#pragma once

// The picture reader in one include: a picture file, or the bytes of one, turned into a picture
// within the size limit, or into an error that says why not. PictureFileReader reads and
// decodes (readPictureFile, decodePicture), composing the format checks (PictureFormat,
// PictureCompleteness, BmpHeader), the file and its memory (MappedFile, PixelMemory) and the
// decoder (PictureDecoder); PictureReadAhead runs the read on a worker thread; PictureErrors
// holds the errors it raises and the size limit.

#include "ImagePicture.h"
#include "PictureErrors.h"
#include "PictureFileReader.h"
#include "PictureFormat.h"
#include "PictureReadAhead.h"
