#pragma once

#include <string>
#include <string_view>
#include <sys/stat.h>

// Writes a file so that it is replaced whole or not at all: the bytes go to a temporary file
// in the target's folder, which is flushed to disk and renamed over the target only when every
// write, the flush and the close succeeded. Design files, the page exports (PDF, PNG, SVG) and
// the cover pictures a track import extracts are all written through it. A symbolic link is
// followed, also one whose target does not exist yet, so the file it points to is written and the
// link stays; in a world-writable sticky folder only a link of the user or of the folder's owner is
// followed. An existing target keeps its permissions.
//
// The temporary file is unnamed (O_TMPFILE) where the file system allows it and gets its
// name, ".cdvennix-<pid>-<n>.tmp", only when it is whole, just before the rename; elsewhere
// it is created under that name. A save removes such files that processes no longer running
// left in its folder.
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

    // For a file written together with another, where both are written or neither: called
    // before commit(), it keeps the file that commit() replaces (a hard link under a temporary
    // name), so that undo() can put it back when the other write fails. Throws EFileError
    // when the old file cannot be kept; then nothing has changed.
    void keepReplacedFile();
    // After commit(): the target as it was before, the old file back or, when there was none,
    // the new one removed. False when that fails. Without undo() the kept file is removed
    // when the writer is destroyed.
    bool undo();

    const std::string &fileName() const { return fileName_; }

private:
    // The steps of making the temporary file, in order: follow links to the file that is
    // replaced and check it may be; make the temporary file unnamed where the file system
    // allows (false where it does not), else under a fresh name; give it the old file's
    // permissions and owner.
    void checkTarget();
    bool openUnnamed();
    void openNamed();
    void keepModeAndOwner();
    bool flushBuffer();
    bool linkUnnamed();
    void discard();
    [[noreturn]] void fail();

    std::string fileName_; // as given, for the message
    std::string target_; // the file that is replaced: fileName_ with links followed
    std::string folder_;
    std::string tempName_;
    std::string keptName_; // the replaced file, kept for undo()
    bool keepReplaced_ = false;
    int fd_ = -1;
    bool unnamed_ = false; // O_TMPFILE: named only when whole
    bool failed_ = false;
    bool committed_ = false;
    bool exists_ = false;
    struct stat old_
    {
    };
    std::string buffer_;
};

// The file a save to fileName replaces: symbolic links at the end of the name followed as the
// writer follows them, also to a file that does not exist yet. Empty when the writer would
// refuse to follow a link (another user's link in a world-writable sticky folder, a loop).
std::string atomicWriteTarget(const std::string &fileName);

// A write beyond the file size limit (ulimit -f) raises SIGXFSZ, which ends the process. The
// programs ignore it at start, so the write fails with EFBIG and the save reports it.
void ignoreFileSizeSignal();
