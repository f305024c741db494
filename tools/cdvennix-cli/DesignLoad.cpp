#include "DesignLoad.h"

#include "CliCommand.h"

void loadDesignFile(CaseDesign &design, const std::string &fileName, ImageFileChooser *images)
{
    try {
        readDesignFile(design, fileName, images);
    } catch (const EDesignValueError &e) {
        const std::string reason = e.outOfRange ? "'" + e.value
                + "' is out of range (at most 2147483647 either way, or 8 hexadecimal digits)"
                                                : std::string(e.what());
        throw CliError(fileName + ": [" + e.section + "] " + e.key + ": " + reason);
    }
}
