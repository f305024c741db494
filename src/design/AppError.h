#pragma once

// The family of the program's own errors. Each says what went wrong in a sentence for the
// person using the program (its what()), and carries a kind that tells a caller what sort of
// failure it is without knowing every error type: the window's command guard and the
// command-line tool's main both go by the kind.

#include <stdexcept>
#include <string>

enum class ErrorKind {
    Parse, // a file's or a text's content is not what it must be: a number, a colour, a
           // picture, JSON, a CUE sheet
    Io, // a file, folder or printer cannot be opened, read or written
    Limit, // well formed, but beyond what the program takes: a picture too large, a value out
           // of range
    Memory, // the system gave no memory for the work
    Internal, // no error of the program's own: a fault of the program or of a library
};

class AppError : public std::runtime_error
{
public:
    AppError(ErrorKind kind, const std::string &message)
        : std::runtime_error(message)
        , kind_(kind)
    {
    }

    ErrorKind kind() const noexcept { return kind_; }

private:
    ErrorKind kind_;
};

// The base of an error type whose errors are all of one kind:
//     class EFileError : public AppErrorOf<ErrorKind::Io> { using AppErrorOf::AppErrorOf; };
template<ErrorKind Kind> class AppErrorOf : public AppError
{
public:
    explicit AppErrorOf(const std::string &message)
        : AppError(Kind, message)
    {
    }
};

// An error as a caller reports it: its kind and its message.
struct ErrorReport
{
    ErrorKind kind;
    std::string message;
};

// The sentence for work that ran out of memory: "Not enough memory to " followed by what
// could not be done ("open /home/ann/album.vnx").
inline std::string outOfMemoryMessage(const std::string &work)
{
    return "Not enough memory to " + work;
}

// The exception being handled, as its report. Call it only inside a catch block. The system's
// lack of memory (std::bad_alloc) is said with outOfMemoryMessage(work) ("Not enough memory to
// finish this command"); an exception that is no std::exception is an "Unknown error".
ErrorReport currentErrorReport(const std::string &work);
