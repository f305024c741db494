#pragma once

// A picture file read on a worker thread while its owner does something else.

#include "ImagePicture.h"

#include <memory>
#include <string>

// A design load reads its picture while it lays out its text. read() of the same file (same
// device, inode, size and modification time when the read ahead started and when it ended)
// takes the result, or the error, over instead of reading the file again; another file, or one
// changed in between, is read anew. Destroying it waits for the worker, so that none outlives
// its owner.
class PictureReadAhead
{
public:
    explicit PictureReadAhead(const std::string &path);
    ~PictureReadAhead();
    PictureReadAhead(const PictureReadAhead &) = delete;
    PictureReadAhead &operator=(const PictureReadAhead &) = delete;

    // What readPictureFile(path) gives. The read ahead is handed over once at most: a later
    // call reads the file again.
    std::shared_ptr<const ImagePicture> read(const std::string &path);

private:
    struct Worker;
    std::unique_ptr<Worker> worker_;
};
