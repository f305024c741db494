#include "AtomicFile.h"

#include "FileError.h"
#include "SaveFaults.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>
#include <utility>

namespace {

// Writes go to the file in pieces of this size; a piece as large or larger goes at once.
constexpr std::size_t kChunk = std::size_t {1} << 20;

save_faults::Hook &faultHook()
{
    static save_faults::Hook hook;
    return hook;
}

// True when a test has made this call of a save fail; errno is then set as a failed call sets it.
bool faulted(save_faults::Call call)
{
    const save_faults::Hook &hook = faultHook();
    if (!hook || !hook(call))
        return false;
    errno = EIO;
    return true;
}

bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        if (faulted(save_faults::Call::Write))
            return false;
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

std::atomic<unsigned> tempCounter {0};

} // namespace

AtomicFileWriter::AtomicFileWriter(std::string fileName)
    : fileName_(std::move(fileName))
{
    namespace fs = std::filesystem;
    target_ = fileName_;

    // Replace the file a symbolic link points to, not the link.
    if (::lstat(target_.c_str(), &old_) == 0 && S_ISLNK(old_.st_mode)) {
        std::error_code ec;
        const fs::path resolved = fs::canonical(target_, ec);
        if (!ec)
            target_ = resolved.string();
    }
    exists_ = ::stat(target_.c_str(), &old_) == 0;
    if (exists_) {
        // A read-only file stays as it is, even for a user whom permissions do not stop.
        if (!S_ISREG(old_.st_mode) || (old_.st_mode & 0222) == 0
            || ::access(target_.c_str(), W_OK) != 0)
            fail();
    } else if (errno != ENOENT) {
        fail();
    }

    const fs::path targetPath(target_);
    folder_ = targetPath.has_parent_path() ? targetPath.parent_path().string() : std::string(".");
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        // Appended piece by piece: GCC 12 warns wrongly about "." + std::string (-Wrestrict).
        std::string name = ".";
        name += targetPath.filename().string();
        name += ".tmp";
        name += std::to_string(::getpid());
        name += '-';
        name += std::to_string(tempCounter.fetch_add(1));
        tempName_ = (fs::path(folder_) / name).string();
        fd_ = faulted(save_faults::Call::Open)
            ? -1
            : ::open(tempName_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0 && errno != EEXIST)
            fail();
    }
    if (fd_ < 0)
        fail();

    if (exists_) {
        if (faulted(save_faults::Call::Chmod) || ::fchmod(fd_, old_.st_mode & 07777) != 0)
            fail();
        if (::fchown(fd_, old_.st_uid, old_.st_gid) != 0) {
            // Only a privileged user can give the file back to its owner; keeping it is fine.
        }
    }
    buffer_.reserve(kChunk);
}

AtomicFileWriter::~AtomicFileWriter()
{
    discard();
}

void AtomicFileWriter::discard()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!tempName_.empty() && !committed_) {
        ::unlink(tempName_.c_str());
        tempName_.clear();
    }
}

void AtomicFileWriter::fail()
{
    discard();
    failed_ = true;
    throw EFileError("Unable to write to " + fileName_);
}

bool AtomicFileWriter::flushBuffer()
{
    if (!failed_ && !buffer_.empty())
        failed_ = !writeAll(fd_, buffer_);
    buffer_.clear();
    return !failed_;
}

bool AtomicFileWriter::write(std::string_view bytes)
{
    if (failed_ || fd_ < 0)
        return false;
    if (buffer_.size() + bytes.size() > kChunk && !flushBuffer())
        return false;
    if (bytes.size() >= kChunk)
        failed_ = !writeAll(fd_, bytes);
    else
        buffer_.append(bytes);
    return !failed_;
}

void AtomicFileWriter::commit()
{
    if (fd_ < 0 || !flushBuffer())
        fail();
    bool ok = !faulted(save_faults::Call::Sync) && ::fsync(fd_) == 0;
    const bool closeFaulted = faulted(save_faults::Call::Close);
    ok = ::close(fd_) == 0 && !closeFaulted && ok;
    fd_ = -1;
    ok = ok && !faulted(save_faults::Call::Rename)
        && ::rename(tempName_.c_str(), target_.c_str()) == 0;
    if (!ok)
        fail();
    committed_ = true;
    // Make the rename itself durable; a failure here no longer affects the file's content.
    const int dirFd = faulted(save_faults::Call::SyncFolder)
        ? -1
        : ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}

void save_faults::setHook(Hook hook)
{
    faultHook() = std::move(hook);
}
