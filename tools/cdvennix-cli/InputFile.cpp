/*
 * Checks with stat that a path names a regular file, turning each failure into a CliError whose
 * text says what was found there.
 */
#include "InputFile.h"

#include "CliCommand.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

void requireRegularFile(const std::string &path, const char *kind)
{
    struct stat st
    {
    };
    // stat follows symbolic links, so a link to a regular file passes and only its target is
    // judged.
    if (::stat(path.c_str(), &st) != 0) {
        // The commonest errno values get plain words; any other falls back to strerror's text.
        switch (errno) {
        case ENOENT:
            throw CliError(path + ": no such file");
        case ELOOP:
            throw CliError(path + ": a loop of symbolic links, no file at its end");
        case ENOTDIR:
            throw CliError(path + ": a part of the path is not a folder");
        case EACCES:
            throw CliError(path + ": permission denied");
        case ENAMETOOLONG:
            throw CliError(path + ": the name is too long");
        default:
            throw CliError(path + ": " + std::strerror(errno));
        }
    }
    // This is the only way the check passes; every other file type gets its own message.
    if (S_ISREG(st.st_mode))
        return;
    const std::string notA = std::string(", not a ") + kind;
    if (S_ISDIR(st.st_mode))
        throw CliError(path + ": is a folder" + notA);
    if (S_ISFIFO(st.st_mode))
        throw CliError(path + ": is a FIFO (named pipe)" + notA);
    if (S_ISSOCK(st.st_mode))
        throw CliError(path + ": is a socket" + notA);
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        throw CliError(path + ": is a device" + notA);
    throw CliError(path + ": is not a regular file");
}
