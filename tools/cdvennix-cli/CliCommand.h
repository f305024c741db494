#pragma once

#include "AppError.h"

#include <string>
#include <vector>

// One sub-command of cdvennix-cli. main() holds the table of them and dispatches on the first
// argument.
struct CliCommand
{
    const char *name; // "dump"
    const char *arguments; // "FILE.vnx", shown in the usage text
    const char *summary; // one line for the usage text
    // Runs with the arguments after the command's name. Returns the exit status. Wrong
    // arguments print the usage (printCommandUsage); any other failure is thrown, and main()
    // writes its message.
    int (*run)(const std::vector<std::string> &arguments);
};

// Exit statuses shared by all commands.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1; // the work failed: the message says why
inline constexpr int kExitUsage = 2; // wrong arguments

// The exit status for a command that failed with an error of that kind: kExitFailure for every
// kind, since wrong arguments are found before a command's work begins and are not thrown.
constexpr int exitStatusOf(ErrorKind kind)
{
    switch (kind) {
    case ErrorKind::Parse:
    case ErrorKind::Io:
    case ErrorKind::Limit:
    case ErrorKind::Memory:
    case ErrorKind::Internal:
        break;
    }
    return kExitFailure;
}

// Work a command cannot do, for a reason the message gives ("album.vnx: no such file").
// main() writes it as "cdvennix-cli: <message>" and exits with exitStatusOf(its kind), as it
// does for every other exception (the file errors of the design and page layers among them).
class CliError : public AppErrorOf<ErrorKind::Io>
{
public:
    using AppErrorOf::AppErrorOf;
};

// The commands, each defined in the source of its part.
int dumpCommand(const std::vector<std::string> &arguments); // DesignCommands.cpp
int createCommand(const std::vector<std::string> &arguments); // DesignCommands.cpp
int renderCommand(const std::vector<std::string> &arguments); // RenderCommands.cpp
int printCommand(const std::vector<std::string> &arguments); // RenderCommands.cpp
int importCommand(const std::vector<std::string> &arguments); // TrackCommands.cpp
int readDiscCommand(const std::vector<std::string> &arguments); // DiscCommands.cpp

// Prints "cdvennix-cli: <message>" to stderr.
void printCliError(const std::string &message);
// Prints "cdvennix-cli: warning: <message>" to stderr: the command goes on.
void printCliWarning(const std::string &message);
// Prints the usage line of one command to stderr and returns kExitUsage.
int printCommandUsage(const char *commandName);
