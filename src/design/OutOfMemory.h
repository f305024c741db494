#pragma once

#include "AppError.h"

// The system gave no memory for a piece of work. The message says what could not be done
// ("Not enough memory to read the picture /home/ann/cover.png"), never the library's name of
// the failure. outOfMemoryMessage (AppError.h) words it.
class EOutOfMemory : public AppErrorOf<ErrorKind::Memory>
{
public:
    using AppErrorOf::AppErrorOf;
};
