// The tool's messages on stderr: beside the files it reads, whose loads warn through them.
#include "CliCommand.h"

#include <iostream>

void printCliError(const std::string &message)
{
    std::cerr << "cdvennix-cli: " << message << '\n';
}

void printCliWarning(const std::string &message)
{
    std::cerr << "cdvennix-cli: warning: " << message << '\n';
}
