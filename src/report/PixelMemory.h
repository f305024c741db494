#pragma once

// Where a decoder puts a picture's pixels: zeroed memory on the heap, or, for a large picture,
// memory in huge pages taken straight from the system.

#include <QImage>
#include <QSize>

// Where a decoder puts the pixels of an image of that size and format: an image for it to fill
// in place, every pixel 0 to begin with, or null when the size or format is not known (the
// decoder then allocates its own). Throws std::bad_alloc when the memory cannot be had.
using PixelMemory = QImage (*)(QSize size, QImage::Format format);

// Pixels on the heap. They start at 0: the decoders leave pixels that the file never sets as
// they find them (a run-length bitmap that ends early or jumps over pixels), and those then
// show palette entry 0 (or black) instead of whatever the memory held.
QImage zeroedImage(QSize size, QImage::Format format);
// Pixels of a large image in huge pages, of a small one (or when the system gives no mapping)
// on the heap.
QImage hugePageImage(QSize size, QImage::Format format);
