#include "AtomicFile.h"

#include "FileError.h"
#include "SaveFaults.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>
#include <utility>
#include <vector>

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
    errno = call == save_faults::Call::OpenUnnamed ? EOPNOTSUPP : EIO;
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

// Temporary files are named ".cdvennix-<process id>-<number>.tmp": short whatever the target's
// name, and telling which process made them.
constexpr std::string_view kTempPrefix = ".cdvennix-";
constexpr std::string_view kTempSuffix = ".tmp";

std::string tempNameFor(pid_t pid, unsigned number)
{
    std::string name(kTempPrefix);
    name += std::to_string(pid);
    name += '-';
    name += std::to_string(number);
    name += kTempSuffix;
    return name;
}

// The process id in a temporary name, or 0 when the name is not one.
pid_t tempNameOwner(std::string_view name)
{
    if (name.size() <= kTempPrefix.size() + kTempSuffix.size()
        || name.substr(0, kTempPrefix.size()) != kTempPrefix
        || name.substr(name.size() - kTempSuffix.size()) != kTempSuffix)
        return 0;
    name = name.substr(kTempPrefix.size(), name.size() - kTempPrefix.size() - kTempSuffix.size());
    const std::size_t dash = name.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash > 9 || dash + 1 == name.size())
        return 0;
    pid_t pid = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (i == dash)
            continue;
        if (name[i] < '0' || name[i] > '9')
            return 0;
        if (i < dash)
            pid = pid * 10 + (name[i] - '0');
    }
    return pid;
}

// Removes the temporary files that saves of processes no longer running left in the folder
// (killed, or the machine stopped). A file of a running process, this one included, may be
// a save in progress and stays.
void removeStaleTemporaries(const std::string &folder)
{
    DIR *dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    std::vector<std::string> stale;
    while (const dirent *entry = ::readdir(dir)) {
        const pid_t pid = tempNameOwner(entry->d_name);
        if (pid > 0 && pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH)
            stale.emplace_back(entry->d_name);
    }
    const int dirFd = ::dirfd(dir);
    for (const std::string &name : stale) {
        struct stat st
        {
        };
        if (::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
            ::unlinkat(dirFd, name.c_str(), 0);
    }
    ::closedir(dir);
}

std::string parentOf(const std::string &path)
{
    const std::filesystem::path p(path);
    return p.has_parent_path() ? p.parent_path().string() : std::string(".");
}

// Follows symbolic links at the end of fileName, also to a target that does not exist yet,
// and gives the file to write; empty when a link must not be followed. As the kernel's
// fs.protected_symlinks does, a link in a world-writable sticky folder (such as /tmp) is
// followed only when it belongs to the user or to the folder's owner: saving resolves links
// itself and then renames, which the kernel's check would not see.
std::string resolveLinks(const std::string &fileName)
{
    std::string path = fileName;
    for (int hops = 0;; ++hops) {
        struct stat link
        {
        };
        if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode))
            return path;
        if (hops == 40)
            return {}; // a loop
        const std::string folder = parentOf(path);
        struct stat dir
        {
        };
        if (::stat(folder.c_str(), &dir) != 0)
            return {};
        const bool shared = (dir.st_mode & S_ISVTX) != 0 && (dir.st_mode & S_IWOTH) != 0;
        if (shared && link.st_uid != ::geteuid() && link.st_uid != dir.st_uid)
            return {};
        std::string target(static_cast<std::size_t>(link.st_size > 0 ? link.st_size : 255) + 1,
                           '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length <= 0 || static_cast<std::size_t>(length) >= target.size())
            return {};
        target.resize(static_cast<std::size_t>(length));
        path = target.front() == '/' ? target : (std::filesystem::path(folder) / target).string();
    }
}

// The kernel's own link to an open file, through which an unnamed file gets a name.
std::string procFdPath(int fd)
{
    return "/proc/self/fd/" + std::to_string(fd);
}

} // namespace

AtomicFileWriter::AtomicFileWriter(std::string fileName)
    : fileName_(std::move(fileName))
{
    checkTarget();
    folder_ = parentOf(target_);
    removeStaleTemporaries(folder_);
    if (!openUnnamed())
        openNamed();
    if (exists_)
        keepModeAndOwner();
    buffer_.reserve(kChunk);
}

void AtomicFileWriter::checkTarget()
{
    target_ = resolveLinks(fileName_);
    if (target_.empty())
        fail();
    exists_ = ::stat(target_.c_str(), &old_) == 0;
    if (exists_) {
        // A read-only file stays as it is, even for a user whom permissions do not stop.
        if (!S_ISREG(old_.st_mode) || (old_.st_mode & 0222) == 0
            || ::access(target_.c_str(), W_OK) != 0)
            fail();
    } else if (errno != ENOENT) {
        fail();
    }
}

bool AtomicFileWriter::openUnnamed()
{
    // An unnamed file leaves nothing behind when the process is killed before it is whole.
    // It needs /proc to be given its name later.
    if (::access("/proc/self/fd", X_OK) != 0)
        return false;
    fd_ = faulted(save_faults::Call::OpenUnnamed)
        ? -1
        : ::open(folder_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd_ < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
        fail();
    unnamed_ = fd_ >= 0;
    return unnamed_;
}

void AtomicFileWriter::openNamed()
{
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        tempName_
            = (std::filesystem::path(folder_) / tempNameFor(::getpid(), tempCounter.fetch_add(1)))
                  .string();
        fd_ = faulted(save_faults::Call::Open)
            ? -1
            : ::open(tempName_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0 && errno != EEXIST) {
            tempName_.clear();
            fail();
        }
    }
    if (fd_ < 0) {
        tempName_.clear();
        fail();
    }
}

void AtomicFileWriter::keepModeAndOwner()
{
    if (faulted(save_faults::Call::Chmod) || ::fchmod(fd_, old_.st_mode & 07777) != 0)
        fail();
    if (::fchown(fd_, old_.st_uid, old_.st_gid) != 0) {
        // Only a privileged user can give the file back to its owner; keeping it is fine.
    }
}

AtomicFileWriter::~AtomicFileWriter()
{
    discard();
    if (!keptName_.empty())
        ::unlink(keptName_.c_str());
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

bool AtomicFileWriter::linkUnnamed()
{
    // The name is given only now that the file is whole, just before the rename.
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempName_
            = (std::filesystem::path(folder_) / tempNameFor(::getpid(), tempCounter.fetch_add(1)))
                  .string();
        if (faulted(save_faults::Call::Link)) {
            tempName_.clear();
            return false;
        }
        if (::linkat(AT_FDCWD, procFdPath(fd_).c_str(), AT_FDCWD, tempName_.c_str(),
                     AT_SYMLINK_FOLLOW)
            == 0)
            return true;
        const bool taken = errno == EEXIST;
        tempName_.clear();
        if (!taken)
            return false;
    }
    return false;
}

void AtomicFileWriter::keepReplacedFile()
{
    keepReplaced_ = true;
}

bool AtomicFileWriter::undo()
{
    if (!committed_)
        return false;
    committed_ = false;
    tempName_.clear(); // renamed: the name is no longer this writer's
    if (keptName_.empty())
        return !exists_ && ::unlink(target_.c_str()) == 0;
    const bool restored = ::rename(keptName_.c_str(), target_.c_str()) == 0;
    if (restored)
        keptName_.clear();
    return restored;
}

void AtomicFileWriter::commit()
{
    if (fd_ < 0 || !flushBuffer())
        fail();
    // The old file stays reachable under a temporary name (removed as a stale one when the
    // process ends before the writer does).
    if (keepReplaced_ && exists_) {
        for (int attempt = 0; attempt < 100 && keptName_.empty(); ++attempt) {
            keptName_ = (std::filesystem::path(folder_)
                         / tempNameFor(::getpid(), tempCounter.fetch_add(1)))
                            .string();
            if (::link(target_.c_str(), keptName_.c_str()) != 0) {
                const bool taken = errno == EEXIST;
                keptName_.clear();
                if (!taken)
                    fail();
            }
        }
        if (keptName_.empty())
            fail();
    }
    bool ok = !faulted(save_faults::Call::Sync) && ::fsync(fd_) == 0;
    ok = ok && (!unnamed_ || linkUnnamed());
    const bool closeFaulted = faulted(save_faults::Call::Close);
    ok = ::close(fd_) == 0 && !closeFaulted && ok;
    fd_ = -1;
    ok = ok && !faulted(save_faults::Call::Rename)
        && ::rename(tempName_.c_str(), target_.c_str()) == 0;
    if (!ok) {
        if (!keptName_.empty()) {
            ::unlink(keptName_.c_str());
            keptName_.clear();
        }
        fail();
    }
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

std::string atomicWriteTarget(const std::string &fileName)
{
    return resolveLinks(fileName);
}

void ignoreFileSizeSignal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

void save_faults::setHook(Hook hook)
{
    faultHook() = std::move(hook);
}
