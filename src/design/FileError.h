#pragma once

#include "AppError.h"

// A file that cannot be written ("Unable to write to %s") or read ("Unable to read %s").
class EFileError : public AppErrorOf<ErrorKind::Io>
{
public:
    using AppErrorOf::AppErrorOf;
};
