/*
 * Turns the design reader's value errors into command-line errors naming the file, section and
 * key, and prints the reader's disc warning.
 */
#include "DesignLoad.h"

#include "CliCommand.h"

std::string designValueMessage(const std::string &fileName, const EDesignValueError &error)
{
    // For a value that does not fit, the reader's text is replaced by the allowed range, e.g.
    // "'99999999999' is out of range (...)".
    const std::string reason = error.outOfRange ? "'" + error.value
            + "' is out of range (at most 2147483647 either way, or 8 hexadecimal digits)"
                                                : std::string(error.what());
    return fileName + ": [" + error.section + "] " + error.key + ": " + reason;
}

void loadDesignFile(CaseDesign &design, const std::string &fileName, ImageFileChooser *images)
{
    try {
        std::string discWarning;
        readDesignFile(design, fileName, images, nullptr, {}, &discWarning);
        if (!discWarning.empty())
            printCliWarning(fileName + ": " + discWarning);
    } catch (const EDesignValueError &error) {
        throw CliError(designValueMessage(fileName, error));
    }
}
