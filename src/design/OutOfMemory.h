#pragma once

#include "AppError.h"

#include <string>

// The system gave no memory for a piece of work. The message says what could not be done
// ("Not enough memory to read the picture /home/ann/cover.png"), never the library's name of
// the failure.
class EOutOfMemory : public AppErrorOf<ErrorKind::Memory>
{
public:
    using AppErrorOf::AppErrorOf;
};

// The sentence for work that ran out of memory: "Not enough memory to " followed by what
// could not be done ("open /home/ann/album.vnx").
inline std::string outOfMemoryMessage(const std::string &work)
{
    return "Not enough memory to " + work;
}
