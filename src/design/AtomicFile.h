#pragma once

#include <string>
#include <string_view>
#include <sys/stat.h>

// Writes a file so that it is replaced whole or not at all: the bytes go to a temporary file
// in the target's folder, which is flushed to disk and renamed over the target only when every
// write, the flush and the close succeeded. Design files and the page exports (PDF, PNG, SVG)
// are all written through it. A symbolic link is followed, so the file it points to is
// replaced and the link stays; an existing target keeps its permissions.
//
// Any failure reads "Unable to write to <fileName>" (EFileError); the old file is then
// unchanged and no temporary file is left.
class AtomicFileWriter
{
public:
    // Checks the target and creates the temporary file. Throws EFileError when the target is
    // not a regular file, is read-only, or the temporary file cannot be made.
    explicit AtomicFileWriter(std::string fileName);
    // Without commit() the temporary file is removed and the target stays as it was.
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter &) = delete;
    AtomicFileWriter &operator=(const AtomicFileWriter &) = delete;

    // Adds bytes to the file (through a buffer). False once any write has failed: the
    // failure is kept, later writes do nothing and commit() throws.
    bool write(std::string_view bytes);
    bool failed() const { return failed_; }

    // Writes what is buffered, flushes and closes the file and renames it over the target.
    // Throws EFileError, leaving the target as it was, when that or any earlier write failed.
    void commit();

    const std::string &fileName() const { return fileName_; }

private:
    bool flushBuffer();
    void discard();
    [[noreturn]] void fail();

    std::string fileName_; // as given, for the message
    std::string target_; // the file that is replaced: fileName_ with links followed
    std::string folder_;
    std::string tempName_;
    int fd_ = -1;
    bool failed_ = false;
    bool committed_ = false;
    bool exists_ = false;
    struct stat old_
    {
    };
    std::string buffer_;
};
